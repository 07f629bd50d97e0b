// The kit's utility functions on the engine's headless world: its main camera, screen, pointer and
// shared random generator.

#include "helper/GameUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HelperTestWorld.h"
#include "helper/ZipUtil.h"
#include "platform/core/Log.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/NavigationAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Bramble::Helper::GameUtility;
using Bramble::Helper::IntMatrix;
using Engine::Vector2;
using Engine::Vector3;
using HelperTesting::HelperTestWorld;

// ---- angles and ratios ----

TEST(GameUtilityAngleTest, ClampAngleKeepsTheAngleInsideAnArcThatMayCrossZero) {
    // The result is given in [0, 360), even when the bounds are negative, so a lower bound of -45
    // comes back as 315.
    struct Case {
        float angle, min, max, expected;
    };
    // Angles are first brought into one turn: 370 counts as 10, lies below 20 and gives 20.
    // Outside the arc the nearer end wins: -50 is 5 degrees from -45 and gives 315. At 180 both
    // ends of [-45, 45] are 135 degrees away, and the lower one is taken.
    const Case cases[] = {
        {0, -45, 45, 0},     {50, -45, 45, 45}, {-50, -45, 45, 315}, {180, -45, 45, 315}, {10, 20, 80, 20},
        {100, 20, 80, 80},   {370, 20, 80, 20}, {-90, -60, 60, 300}, {90, -60, 60, 60},   {30, -45, 45, 30},
        {-30, -45, 45, 330}, {45, -45, 45, 45}, {-45, -45, 45, 315}, {720, -45, 45, 0},   {50, 20, 80, 50},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GameUtility::ClampAngle(c.angle, c.min, c.max), c.expected)
            << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
}

TEST(GameUtilityAngleTest, RatiosMapBothWaysUnclampedAndEqualBoundsGiveNoFiniteRatio) {
    // The value is 10 + 0.25 * 10 = 12.5. A ratio of 1.5 goes past the upper bound to 25, and the
    // value 5 maps back to (5 - 10) / 10 = -0.5.
    EXPECT_FLOAT_EQ(GameUtility::GetValueFromRatio(0.25f, 10, 20), 12.5f);
    EXPECT_FLOAT_EQ(GameUtility::GetValueFromRatio(1.5f, 10, 20), 25.0f);
    EXPECT_FLOAT_EQ(GameUtility::GetRatioFromValue(12.5f, 10, 20), 0.25f);
    EXPECT_FLOAT_EQ(GameUtility::GetRatioFromValue(5, 10, 20), -0.5f);
    // Equal bounds divide by zero, so callers who may have them must check the result before using
    // it.
    EXPECT_FALSE(std::isfinite(GameUtility::GetRatioFromValue(5, 10, 10)));
}

TEST(GameUtilityAngleTest, DirectionsAndHeadings) {
    struct Case {
        Vector2 dir;
        float expected;
    };
    // Angles run counterclockwise from +x, and the lower half is negative: straight down is -90,
    // not 270.
    const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(GameUtility::DirectionToAngle(c.dir), c.expected, 1e-4) << c.dir.x << ", " << c.dir.y;
    // Height is left out. The points differ by 0 in x and 2 in z, which is a heading of 90 degrees
    // from +x toward +z.
    EXPECT_NEAR(GameUtility::GetAngleFromTwoPoints({1, 5, 1}, {1, -3, 3}), 90, 1e-4);
    // This is the same convention in reverse: x is the cosine and z the sine, so 90 degrees points
    // along +z.
    EXPECT_TRUE(GameUtility::DegreeToVector3(90) == Vector3(0, 0, 1));
    EXPECT_TRUE(GameUtility::RadianToVector3(0) == Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(GameUtility::DistanceXZ({0, 7, 0}, {3, -2, 4}), 5);
    // The segments are 5 and 2 long. Unlike DistanceXZ, the length counts height, and a path of
    // one point has no segment and so no length.
    EXPECT_FLOAT_EQ(GameUtility::CalculateLengthOfPath({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7);
    EXPECT_FLOAT_EQ(GameUtility::CalculateLengthOfPath({{5, 5, 5}}), 0);
    // Looking along +x is a yaw of 90 here, because this angle is measured from +z. It must not be
    // mixed with the headings above, where +x is 0.
    Vector3 e = GameUtility::GetLookAtEulerAngles({1, 0, 1}, {3, 0, 1});
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.x, 0, 1e-3);
}

// ---- random choices ----

class GameUtilityRandomTest : public ::testing::Test {
protected:
    // Counts how often each value is drawn. A value that does not come up has no entry, so the
    // map's keys are the set of values seen.
    std::map<int, int> Draws(int n, const std::vector<int>& excepts, int count = 20000) {
        std::map<int, int> seen;
        for (int i = 0; i < count; ++i)
            ++seen[GameUtility::RandomIntExcept(n, excepts)];
        return seen;
    }
    HelperTestWorld world;
};

TEST_F(GameUtilityRandomTest, RandomIntExceptSkipsTheExclusionsAndDrawsTheRestEvenly) {
    struct Case {
        int n;
        std::vector<int> excepts;
        std::set<int> possible;
    };
    // The length of the exclusion list narrows the draw, whatever the entries are: with n 5 and
    // the list {2} there are four equal chances, and a drawn 2 or more moves up by one to step
    // over the exclusion. With {7} there are also four chances but nothing to step over, so 4 does
    // not come up.
    const Case cases[] = {
        {5, {2}, {0, 1, 3, 4}},
        {5, {7}, {0, 1, 2, 3}},  // an exclusion at or past n takes part in nothing
        {5, {1, 3}, {0, 2, 4}},
        {3, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::map<int, int> seen = Draws(c.n, c.excepts);
        std::set<int> keys;
        for (const auto& [value, times] : seen) {
            keys.insert(value);
            const double share = double(times) / 20000.0;
            // With 20000 draws the share of a value strays by about 0.003, so a margin of 0.02
            // leaves room for chance and still catches a value drawn twice as often as the others.
            EXPECT_NEAR(share, 1.0 / double(c.possible.size()), 0.02) << "n " << c.n << " value " << value;
        }
        // Comparing the sets catches both an excluded value that was drawn and a permitted one
        // that was not.
        EXPECT_EQ(keys, c.possible) << "n " << c.n;
    }
}

TEST_F(GameUtilityRandomTest, AnEmptyRangeGivesTheFirstValuePastTheExclusions) {
    // Callers keep n above the number of exclusions; when they do not, the generator's empty draw
    // (its lower end) decides, and the answer lies outside [0, n) rather than on an exclusion.
    struct Case {
        int n;
        std::vector<int> excepts;
        int expected;
    };
    // With n 2 and exclusions 0 and 1, no value is left and the draw gives 0; stepping over 0 and
    // then 1 gives 2. With n 1 and three exclusions the same walk ends at 3.
    const Case cases[] = {{2, {0, 1}, 2}, {0, {}, 0}, {1, {0, 1, 2}, 3}};
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(GameUtility::RandomIntExcept(c.n, c.excepts), c.expected) << "n " << c.n;
}

TEST_F(GameUtilityRandomTest, ShufflesArePermutations) {
    // Both functions take the first value and the count, so these hold 10 to 59 and -3 to 46.
    std::vector<int> shuffled = GameUtility::GetRandomOrderedIntArray(10, 50);
    std::vector<int> keyed = GameUtility::GetNonRepeatingArray(-3, 50);
    std::vector<int> sorted = shuffled;
    // Sorting a copy and comparing it with the plain run of numbers proves that no value is
    // missing or repeated.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(sorted[size_t(i)], 10 + i);
    // A fair shuffle of 50 values comes out sorted once in 50 factorial times, so this does not
    // fail by chance in practice.
    EXPECT_NE(shuffled, sorted);
    std::vector<int> keyedSorted = keyed;
    std::sort(keyedSorted.begin(), keyedSorted.end());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(keyedSorted[size_t(i)], -3 + i);
    EXPECT_NE(keyed, keyedSorted);
    EXPECT_TRUE(GameUtility::GetRandomOrderedIntArray(0, 0).empty());
    EXPECT_EQ(GameUtility::GetNonRepeatingArray(4, 1), std::vector<int>{4});
}

TEST_F(GameUtilityRandomTest, CoinFlipsGiveBothSides) {
    std::set<int> zeroOne, minusPlus;
    // With even odds, 200 flips that show one side alone are too unlikely to matter.
    for (int i = 0; i < 200; ++i) {
        zeroOne.insert(GameUtility::RandomOneOrZero());
        minusPlus.insert(GameUtility::RandomMinusOrPlus());
    }
    EXPECT_EQ(zeroOne, (std::set<int>{0, 1}));
    EXPECT_EQ(minusPlus, (std::set<int>{-1, 1}));
}

// ---- number text ----

TEST(GameUtilityTextTest, FormatFloatToReadableStringCutsThreeDigitsAndAddsTheSuffix) {
    struct Case {
        float value;
        const char* expected;
    };
    // Digits are cut, not rounded, so 1999 gives "1.99K" and 999999 stays "999K" instead of
    // becoming "1.00M". From 1000 up three digits are kept: 1.23K, 12.3K, 123K. Below that, and
    // for negative values of any size in the table, the whole part is written without a suffix,
    // and -0.5 gives "0" with no sign. Q is the last suffix, so 1e18 goes on as "1000Q".
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {999.9f, "999"},
        {-5.7f, "-5"},
        {-0.5f, "0"},
        {-1234.5f, "-1234"},
        {1000, "1.00K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {9500, "9.50K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1.00M"},
        {12345678, "12.3M"},
        {2147483647.0f, "2.14B"},
        {999999999.0f, "1.00B"},  // held as 10^9 in single precision
        {1e12f, "1.00T"},
        {4.5678e14f, "456T"},
        {1e15f, "1.00Q"},
        {9.87e17f, "987Q"},
        {1e18f, "1000Q"},
        {1.2345e20f, "123450Q"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtility::FormatFloatToReadableString(c.value), c.expected) << c.value;
}

TEST(GameUtilityTextTest, LettersVectorsAndTheLog) {
    struct Case {
        const char* text;
        bool letter;
    };
    // The text must be exactly one letter from a to z in either case. The empty string and an
    // accented letter are refused, not treated as errors.
    const Case cases[] = {{"a", true},   {"Z", true},  {"q", true},  {"", false}, {"AB", false},
                          {"ab", false}, {"1", false}, {" ", false}, {"é", false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameUtility::IsStringLetter(c.text), c.letter) << '"' << c.text << '"';

    // The numbers are written with as many digits as they need, so 0.1234567 is not shortened to
    // two or three decimals.
    EXPECT_EQ(GameUtility::GetDetailedVector3String({1.5f, -2, 0.1234567f}), "1.5 -2 0.1234567");

    Engine::LogCapture log;
    GameUtility::PrintMatrix(IntMatrix{{1, 2, 3}, {4, 5, 6}});  // [x][y]
    GameUtility::Print("hello");
    ASSERT_EQ(log.Entries().size(), 2u);
    // Each printed line is one y, with the highest y on top, as on a graph: y 2 holds [0][2] = 3
    // and [1][2] = 6. Each number is followed by a space, also the last one of a line.
    EXPECT_EQ(log.Entries()[0].message, "3 6 \r\n2 5 \r\n1 4 \r\n");
    EXPECT_EQ(log.Entries()[1].message, "hello");
}

// ---- grids ----

TEST(GameUtilityGridTest, FloodFillChangesTheConnectedRegionOnly) {
    // The first index is x, so each row written here is one x. The ones at y 3 are cut off from
    // the start by the zeros at y 2.
    IntMatrix m = {
        {1, 1, 0, 1},
        {0, 1, 0, 1},
        {1, 1, 0, 0},
    };
    GameUtility::FloodFillMatrix(m, 0, 0, 1, 7);
    EXPECT_EQ(m, (IntMatrix{{7, 7, 0, 1}, {0, 7, 0, 1}, {7, 7, 0, 0}}));
    // A start outside, or on another value, changes nothing; equal values end at once.
    IntMatrix before = m;
    // The three calls cover the early exits: x 5 is past the last column, [0][2] holds 0 and not
    // 7, and the last call replaces 7 by 7. Filling with the same value would leave filled cells
    // looking unfilled, so it has to end before the walk begins.
    GameUtility::FloodFillMatrix(m, 5, 0, 7, 2);
    GameUtility::FloodFillMatrix(m, 0, 2, 7, 2);
    GameUtility::FloodFillMatrix(m, 0, 0, 7, 7);
    EXPECT_EQ(m, before);
}

TEST(GameUtilityGridTest, FloodFillOfALargeRegionDoesNotRunOutOfStack) {
    // The region has a million cells, and a fill that calls itself for each neighbour could nest
    // about that deep. The fill must keep its pending cells off the call stack.
    IntMatrix m(1000, std::vector<int>(1000, 0));
    GameUtility::FloodFillMatrix(m, 500, 500, 0, 1);
    for (const auto& column : m)
        for (int v : column)
            ASSERT_EQ(v, 1);
}

TEST(GameUtilityGridTest, ContainersAndNearestOrFarthest) {
    EXPECT_TRUE(GameUtility::ArrayContains(std::vector<int>{1, 2, 3}, 2));
    EXPECT_FALSE(GameUtility::ArrayContains(std::vector<int>{}, 2));
    HelperTestWorld world;
    std::vector<Engine::Transform*> ts;
    for (float x : {5.0f, -1.0f, 9.0f}) {
        ts.push_back(Engine::GameObject::Create("p")->GetTransform());
        ts.back()->SetPosition({x, 0, 0});
    }
    // The null entry moves the others up by one: ts[1] is at 5, ts[2] at -1 and ts[3] at 9. It
    // must be skipped, not read, and an empty list gives null.
    ts.insert(ts.begin(), nullptr);
    EXPECT_EQ(GameUtility::GetNearest(Vector3(0, 0, 0), ts), ts[2]);
    EXPECT_EQ(GameUtility::GetFarthest(Vector3(0, 0, 0), ts), ts[3]);
    EXPECT_EQ(GameUtility::GetNearest(Vector3(0, 0, 0), std::vector<Engine::Transform*>{}), nullptr);
}

TEST(GameUtilityColorTest, ColoursCompareByWholeStepsOf255) {
    Engine::Color a(0.5f, 0.5f, 0.5f, 1.0f);
    // The gap is 2.5 steps and passes a tolerance of 2, because the part of a step is dropped; 3.5
    // steps count as 3 and fail. Alpha is compared as well: 1 against 0 is 255 steps, one more
    // than the 254 allowed.
    EXPECT_TRUE(GameUtility::ApproximatelyColor(a, Engine::Color(0.5f + 2.5f / 255, 0.5f, 0.5f, 1), 2));
    EXPECT_FALSE(GameUtility::ApproximatelyColor(a, Engine::Color(0.5f, 0.5f, 0.5f - 3.5f / 255, 1), 2));
    EXPECT_FALSE(GameUtility::ApproximatelyColor(a, Engine::Color(0.5f, 0.5f, 0.5f, 0), 254));
}

// ---- the scene: camera, screen, pointer, graphics ----

// A 540 x 960 screen; the main camera at (0, 1, -10) looking along +z with a 60 degree view.
class GameUtilitySceneTest : public ::testing::Test {
protected:
    // The screen is put back to its default size first, since the expected pixels depend on it.
    // The "MainCamera" tag matters because most functions tested here take no camera and use the
    // main one. The closing step lets the canvas get its size before a test reads it.
    void SetUp() override {
        Engine::Screen::Reset();
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 1, -10});
        camera = cam->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasRect = canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        world.Step();
    }
    // The screen's state is not part of the world, so it is reset here too and does not carry over
    // to the next test.
    void TearDown() override { Engine::Screen::Reset(); }
    // Each call adds an input source, so a test that scripts several events keeps the returned
    // reference or chains on it. The events take effect when the world steps.
    Engine::ScriptedInput& Script() {
        return Engine::InputManager::Of(world.World()).AddSource<Engine::ScriptedInput>();
    }

    HelperTestWorld world;
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* canvasRect = nullptr;
};

TEST_F(GameUtilitySceneTest, CanvasPositionsAreMeasuredFromTheCanvasCentre) {
    // Expected positions are fractions of the size read here, so the test does not depend on how
    // the canvas scales to the screen.
    const Vector2 s = canvasRect->Size();
    ASSERT_GT(s.x, 0);
    struct Case {
        Vector3 viewport;  // where in the view the world point lies, at depth 10
        Vector2 expected;
    };
    // A position is the view fraction less one half, times the canvas size: 0.75 across gives s.x
    // / 4 and 0.25 up gives -s.y / 4. That case lies at depth 4 to show that depth makes no
    // difference.
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0}},
        {{0, 0, 10}, {-s.x / 2, -s.y / 2}},
        {{1, 1, 10}, {s.x / 2, s.y / 2}},
        {{0.75f, 0.25f, 4}, {s.x / 4, -s.y / 4}},
    };
    for (const Case& c : cases) {
        Vector3 world = camera->ViewportToWorldPoint(c.viewport);
        Vector2 p = GameUtility::GetCanvasPositionFromWorldPosition(world, canvasRect);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.viewport.x << ", " << c.viewport.y;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.viewport.x << ", " << c.viewport.y;
    }
}

TEST_F(GameUtilitySceneTest, APointBehindTheCameraLiesOnTheBorderOnItsOwnSide) {
    const Vector2 s = canvasRect->Size();
    // Right of the camera and behind it: the perspective divide would put it on the left.
    Vector2 right = GameUtility::GetCanvasPositionFromWorldPosition({3, 1, -15}, canvasRect);
    EXPECT_NEAR(right.x, s.x / 2, 0.01f);
    EXPECT_NEAR(right.y, 0, 0.01f);
    // This point is 31 below the camera but just 1 to the left, so it meets the bottom border
    // before the left one. Its x keeps its sign without reaching the edge.
    Vector2 belowLeft = GameUtility::GetCanvasPositionFromWorldPosition({-1, -30, -12}, canvasRect);
    EXPECT_LT(belowLeft.x, 0);
    EXPECT_NEAR(belowLeft.y, -s.y / 2, 0.01f);
    // A point at the camera itself has no direction to push it toward a border, so it gives the
    // centre and not a division by zero.
    Vector2 at = GameUtility::GetCanvasPositionFromWorldPosition({0, 1, -10}, canvasRect);
    EXPECT_TRUE(at == Vector2(0, 0));
}

TEST_F(GameUtilitySceneTest, MouseWorldPositionLiesUnderThePointerOnThePlane) {
    Script().Move({405, 720});  // three quarters across and up
    // The scripted move reaches the pointer during a step; without one the function would still
    // see the old position.
    world.Step();
    for (float z : {0.0f, 5.0f}) {
        Vector3 p = GameUtility::MouseWorldPosition(z);
        EXPECT_FLOAT_EQ(p.z, z);
        // Seen by the camera, the point is where the pointer is: not mirrored through the centre.
        Vector3 screen = camera->WorldToScreenPoint(p);
        EXPECT_NEAR(screen.x, 405, 0.05f) << z;
        EXPECT_NEAR(screen.y, 720, 0.05f) << z;
        // The camera stands at z -10, so a plane at z lies z + 10 in front of it: depth 10 for the
        // first plane and 15 for the second.
        EXPECT_NEAR(screen.z, z + 10, 1e-3f) << z;
        // The pointer is right of and above the screen's centre, so the point must lie on the same
        // sides of the camera's axis, at x 0 and y 1. A mirrored result would fail here.
        EXPECT_GT(p.x, 0);
        EXPECT_GT(p.y, 1);
    }
}

TEST_F(GameUtilitySceneTest, ScreenRatioAndAspect) {
    // The ratio runs from 0 to 1 from the lower left corner, and the depth of 3 drops out of it.
    Vector2 r = GameUtility::GetScreenRatioOfWorldPosition(camera->ViewportToWorldPoint({0.25f, 0.75f, 3}));
    EXPECT_NEAR(r.x, 0.25f, 1e-4f);
    EXPECT_NEAR(r.y, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(GameUtility::GetAspectRatio(), 540.0f / 960.0f);
}

TEST_F(GameUtilitySceneTest, TheCameraSnapshotIsTheCallersAndLeavesNothingElseBehind) {
    // The camera is given a target of its own first, so the test can tell whether taking a picture
    // puts it back afterwards.
    auto otherTarget = std::make_unique<Engine::RenderTexture>(8, 8);
    camera->SetTargetTexture(otherTarget.get());
    // The count is taken after the 8 x 8 target exists, so the difference below comes from the
    // snapshot call alone.
    size_t live = Engine::Object::LiveCount();
    std::unique_ptr<Engine::Texture2D> shot = GameUtility::GetCameraTexture(camera);
    ASSERT_NE(shot, nullptr);
    // The picture has the size of the screen, not that of the camera's current 8 x 8 target.
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    EXPECT_EQ(shot->Format(), Engine::TextureFormat::RGB24);
    EXPECT_FALSE(shot->HasMipChain());
    // Headless, a camera honestly draws its clear colour.
    Engine::Color c = shot->GetPixel(270, 480);
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.g, 0.4f, 0.01f);
    EXPECT_NEAR(c.b, 0.6f, 0.01f);
    EXPECT_EQ(camera->TargetTexture(), otherTarget.get());
    EXPECT_EQ(Engine::RenderTexture::Active(), nullptr);
    EXPECT_EQ(Engine::Object::LiveCount(), live + 1);  // the snapshot, no render target
    // The target is a local and is destroyed when the test body ends, before the fixture's camera.
    // Detaching it keeps the camera from holding a dead pointer.
    camera->SetTargetTexture(nullptr);
}

TEST_F(GameUtilitySceneTest, UIElementsUnderThePointerByTagOrName) {
    // The button covers 200 x 200 around the canvas centre, which lies at pixel (270, 480), the
    // first place the script moves to.
    Engine::GameObject* button = Engine::GameObject::Create("Play", canvasRect->GetTransform());
    button->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 200});
    button->AddComponent<Engine::Image>();
    button->SetTag("Respawn");
    // The pointer rests on the button for the first checks and then goes to the corner, well
    // outside it.
    Script().Move({270, 480}).Wait(1).Move({10, 10});
    world.Step();
    // Without a raycaster the function finds one by itself, while the next call passes the
    // canvas's own; both must find the same button.
    EXPECT_EQ(GameUtility::GetUIElementOnMouse(nullptr, "Respawn"),
              button->GetComponent<Engine::RectTransform>());
    EXPECT_EQ(
        GameUtility::GetUIElementOnMouseByName(canvasRect->GetComponent<Engine::GraphicRaycaster>(), "Play"),
        button->GetComponent<Engine::RectTransform>());
    // The pointer is still over the button here, so the null result comes from the tag alone.
    EXPECT_EQ(GameUtility::GetUIElementOnMouse(nullptr, "Finish"), nullptr);
    // Two more steps take the script past its wait, and now the name matches but the pointer does
    // not.
    world.Step(2);
    EXPECT_EQ(GameUtility::GetUIElementOnMouseByName(nullptr, "Play"), nullptr);
}

TEST_F(GameUtilitySceneTest, ThePressedKeyIsTheFirstInTheEnginesOrder) {
    EXPECT_EQ(GameUtility::GetPressedKey(), Engine::KeyCode::None);
    Engine::ScriptedInput& script = Script();
    // The digit goes down before Space in the script, yet Space is the answer: the order of the
    // key codes decides, not the order of the presses.
    script.Add(Engine::InputEvent::KeyDown(Engine::KeyCode::Alpha1));
    script.KeyDown(Engine::KeyCode::Space);
    world.Step();
    EXPECT_EQ(GameUtility::GetPressedKey(), Engine::KeyCode::Space);
    // The script releases neither key, so None shows that a key counts just in the frame in which
    // it goes down.
    world.Step();
    EXPECT_EQ(GameUtility::GetPressedKey(), Engine::KeyCode::None);
}

TEST_F(GameUtilitySceneTest, BlendShapesAreFoundByTheirExactName) {
    Engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}});
    Engine::SkinnedMeshRenderer* face =
        Engine::GameObject::Create("face")->AddComponent<Engine::SkinnedMeshRenderer>();
    face->SetSharedMesh(&mesh);
    // The mesh has a vertex but no blend shapes yet, which gives -1 like an unknown name and a
    // null renderer.
    EXPECT_EQ(GameUtility::GetBSIndexByName(face, "Blink"), -1);
    mesh.AddBlendShape("Smile", {});
    mesh.AddBlendShape("Blink", {});
    mesh.AddBlendShape("Blink", {});
    // "Blink" is at 1 and again at 2, and the first match is returned.
    EXPECT_EQ(GameUtility::GetBSIndexByName(face, "Blink"), 1);
    EXPECT_EQ(GameUtility::GetBSIndexByName(face, "blink"), -1);
    EXPECT_EQ(GameUtility::GetBSIndexByName(nullptr, "Blink"), -1);
    // The mesh is a local and dies before the world that owns the renderer, so it has to be
    // detached first.
    face->SetSharedMesh(nullptr);
}

TEST_F(GameUtilitySceneTest, AlphaChangesKeepTheColour) {
    Engine::GameObject* o = Engine::GameObject::Create("ui", canvasRect->GetTransform());
    o->AddComponent<Engine::RectTransform>();
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 1});
    GameUtility::ChangeAlphaImage(image, 0.25f);
    // A null graphic is accepted and ignored, so callers need not check.
    GameUtility::ChangeAlphaMaskableGraphic(nullptr, 0.5f);
    auto* sprite = Engine::GameObject::Create("light")->AddComponent<Engine::SpriteRenderer>();
    // The sprite starts fully transparent with its colour set, which shows that raising alpha
    // brings back that colour and not a default.
    sprite->SetColor({1, 0.5f, 0, 0});
    GameUtility::ChangeAlphaSprite(sprite, 0.75f);
    auto* label =
        Engine::GameObject::Create("label", canvasRect->GetTransform())->AddComponent<Engine::Text>();
    GameUtility::ChangeAlphaText(label, 0);
    Engine::Color ic = image->GetColor(), sc = sprite->GetColor(), lc = label->GetColor();
    // Exact comparison is right for these floats: the colour parts must be passed through
    // untouched, and any arithmetic on them could show.
    EXPECT_TRUE(ic.r == 0.1f && ic.g == 0.2f && ic.b == 0.3f && ic.a == 0.25f);
    EXPECT_TRUE(sc.r == 1 && sc.g == 0.5f && sc.b == 0 && sc.a == 0.75f);
    EXPECT_TRUE(lc.r == 1 && lc.g == 1 && lc.b == 1 && lc.a == 0);
}

// Drives the follow routine from the agent's own object, as a caller would.
class Follower : public Engine::Component {
public:
    // The routine runs on this component, so the Follower has to sit on the same object as the
    // agent it looks up. The last argument, 1.0, is the distance that counts as close enough.
    void Begin(Engine::Transform* target) {
        StartRoutine(GameUtility::AgentFollowTarget(GetComponent<Engine::NavigationAgent>(), target, 1.0f));
    }
};

TEST_F(GameUtilitySceneTest, AnAgentFollowsItsTargetUntilItIsCloseEnough) {
    Engine::GameObject* walker = Engine::GameObject::Create("walker");
    auto* agent = walker->AddComponent<Engine::NavigationAgent>();
    agent->SetSpeed(4);
    Engine::Transform* target = Engine::GameObject::Create("target")->GetTransform();
    target->SetPosition({10, 0, 0});
    walker->AddComponent<Follower>()->Begin(target);
    // The first destination is set as soon as the routine starts, before the world has stepped.
    EXPECT_TRUE(agent->HasPath());
    // At speed 4 the agent covers at most 4 of the 10 units in this second, so it is still
    // following when the target moves.
    world.StepSeconds(1.0);
    // The target moves away; the agent's next update of its destination follows it.
    target->SetPosition({0, 0, 8});
    // The routine renews the destination at intervals, not at the moment the target moves, so the
    // test waits 0.3 seconds before looking.
    world.StepSeconds(0.3);
    EXPECT_TRUE(agent->Destination() == Vector3(0, 0, 8));
    // The agent is at most about 9 units from the new place and can walk 16 in this time, so it
    // arrives with time to spare.
    world.StepSeconds(4.0);
    EXPECT_LE(GameUtility::DistanceXZ(walker->GetTransform()->Position(), target->Position()), 1.0f);
    // Once close enough it stops setting destinations.
    target->SetPosition({0, 0, 30});
    // This is longer than the 0.3 seconds that was enough for an update before, so an unchanged
    // destination means the routine has ended.
    world.StepSeconds(0.5);
    EXPECT_FALSE(agent->Destination() == Vector3(0, 0, 30));
}

}  // namespace

namespace {

TEST(ZipUtilTest, ArchiveCallsWriteNothingAndSaySo) {
    Engine::LogCapture log;
    // The path is in the test's temporary directory, so the check for the file looks at a place
    // where writing would have been possible.
    const std::string archive = ::testing::TempDir() + "zip-util-test.zip";
    ZipUtil::Zip(archive, {"a.txt"});
    ZipUtil::Unzip(archive, ::testing::TempDir());
    // The directory call returns the list of what it packed, which is empty because it packs
    // nothing.
    EXPECT_TRUE(ZipUtil::ZipDirectoryContents(archive, ::testing::TempDir()).empty());
    EXPECT_FALSE(std::filesystem::exists(archive));
    // Each of the three calls logs one warning, so a caller who expects an archive can see from
    // the log that none was made.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);
    // The warning names both the method and the archive path, which tells the calls apart.
    EXPECT_TRUE(log.Contains("ZipUtil.Unzip(\"" + archive + "\")", Engine::LogLevel::Warning));
}

}  // namespace
