// The tween kinds: midpoints and end values, value and integer tweens, shakes and their seeds, null
// targets.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/TestWorld.h"
#include "platform/math/Color.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Checks what each kind of tween writes: transform moves, rotations, scales, jumps, punches and
// shakes, and values driven through a getter and a setter. The fixture owns a headless world that
// advances by Step, so time is counted in frames, 60 to the second, and expected values are worked
// out for a given frame. A table drives the transform kinds through one shared loop that resets
// the child before each case. The random shakes build a world of their own from a seed, and are
// judged by the path they record rather than by fixed values.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A child at local (1, 2, 3) under a parent at (10, 0, 0) scaled by 2: world (12, 4, 6). Local and
// world values differ, so a tween that mixes them up shows.
class TweenKindTest : public ::testing::Test {
protected:
    // The parent is placed and scaled before the child gets its local position, and the child's
    // world position follows as 10 + 2 * 1, 2 * 2 and 2 * 3.
    void SetUp() override {
        parent = GameObject::Create("parent")->GetTransform();
        parent->SetPosition({10, 0, 0});
        parent->SetLocalScale({2, 2, 2});
        t = GameObject::Create("child", parent)->GetTransform();
        t->SetLocalPosition({1, 2, 3});
    }
    TestWorld w;  // 60 frames a second
    Transform* parent = nullptr;
    Transform* t = nullptr;
};

// One row of the table. `make` builds the tween on the transform it is given and `read` picks the
// space in which the result is compared, so a world tween is read back in world space and a local
// one in local space.
struct KindCase {
    const char* name;
    std::function<Tween(Transform*)> make;  // a 1 s tween
    std::function<Vector3(Transform*)> read;
    // Counts updates from the tween's creation and must stay below 60, because the loop steps the
    // remaining 59 - frames before it checks the end.
    int frames;  // when `mid` is checked
    Vector3 mid;
    Vector3 end;
};

Vector3 World(Transform* t) {
    return t->Position();
}
Vector3 Local(Transform* t) {
    return t->LocalPosition();
}
Vector3 Euler(Transform* t) {
    return t->EulerAngles();
}
Vector3 LocalEuler(Transform* t) {
    return t->LocalEulerAngles();
}
Vector3 Scale(Transform* t) {
    return t->LocalScale();
}

// The default ease is OutQuad, which is at 0.75 at half time, so cases with a half-way `mid` need
// a linear ease. The punch cases are not wrapped: their values are worked out from plain time.
Tween Linear(Tween tween) {
    return tween.SetEase(Ease::Linear);
}

TEST_F(TweenKindTest, EachKindPassesItsMidpointAndEndsOnItsEndValueInItsLastUpdate) {
    const KindCase cases[] = {
        {"Move",
         [](Transform* x) {
             // World x runs from 12 to 20, so 30 of 60 frames give 16. A tween that took the local
             // start 1 would be at 10.5 there.
             return Linear(Tweens::Move(x, {20, 4, 6}, 1));
         },
         World,
         30,
         {16, 4, 6},
         {20, 4, 6}},
        {"LocalMove",
         [](Transform* x) {
             return Linear(Tweens::LocalMove(x, {3, 2, 3}, 1));
         },
         Local,
         30,
         {2, 2, 3},
         {3, 2, 3}},
        {"MoveX",
         [](Transform* x) { return Linear(Tweens::MoveX(x, 20, 1)); },
         World,
         30,
         {16, 4, 6},
         {20, 4, 6}},
        {"MoveY",
         [](Transform* x) { return Linear(Tweens::MoveY(x, 8, 1)); },
         World,
         30,
         {12, 6, 6},
         {12, 8, 6}},
        {"MoveZ",
         [](Transform* x) { return Linear(Tweens::MoveZ(x, 2, 1)); },
         World,
         30,
         {12, 4, 4},
         {12, 4, 2}},
        {"LocalMoveX",
         [](Transform* x) { return Linear(Tweens::LocalMoveX(x, 3, 1)); },
         Local,
         30,
         {2, 2, 3},
         {3, 2, 3}},
        {"LocalMoveY",
         [](Transform* x) { return Linear(Tweens::LocalMoveY(x, 0, 1)); },
         Local,
         30,
         {1, 1, 3},
         {1, 0, 3}},
        {"LocalMoveZ",
         [](Transform* x) { return Linear(Tweens::LocalMoveZ(x, 5, 1)); },
         Local,
         30,
         {1, 2, 4},
         {1, 2, 5}},
        {"Rotate to Euler",
         [](Transform* x) {
             // Vector3 is written out because Rotate also accepts a Quaternion, as the next case
             // uses.
             return Linear(Tweens::Rotate(x, Vector3{0, 90, 0}, 1));
         },
         Euler,
         30,
         {0, 45, 0},
         {0, 90, 0}},
        {"Rotate to a rotation",
         [](Transform* x) { return Linear(Tweens::Rotate(x, Quaternion::Euler(90, 0, 0), 1)); },
         Euler,
         30,
         {45, 0, 0},
         {90, 0, 0}},
        {"LocalRotate",
         [](Transform* x) {
             return Linear(Tweens::LocalRotate(x, Vector3{0, 0, 90}, 1));
         },
         LocalEuler,
         30,
         {0, 0, 45},
         {0, 0, 90}},
        // 270 about Y is -90 the short way: half-way is 315, not 135.
        {"LocalRotate the short way",
         [](Transform* x) {
             return Linear(Tweens::LocalRotate(x, Vector3{0, 270, 0}, 1));
         },
         LocalEuler,
         30,
         {0, 315, 0},
         {0, 270, 0}},
        {"Scale to a vector",
         [](Transform* x) {
             return Linear(Tweens::Scale(x, Vector3{3, 1, 1}, 1));
         },
         Scale,
         30,
         {2, 1, 1},
         {3, 1, 1}},
        {"Scale uniformly",
         [](Transform* x) { return Linear(Tweens::Scale(x, 0.0f, 1)); },
         Scale,
         30,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"ScaleY",
         [](Transform* x) { return Linear(Tweens::ScaleY(x, 3, 1)); },
         Scale,
         30,
         {1, 2, 1},
         {1, 3, 1}},
        // One jump 2 high: at half time the path is half-way and the hop at its top.
        {"Jump",
         [](Transform* x) {
             // World z goes from 6 to 16, so half-way is 11, and the hop adds its full height to
             // y: 4 + 2 = 6.
             return Linear(Tweens::Jump(x, {12, 4, 16}, 2, 1, 1));
         },
         World,
         30,
         {12, 6, 11},
         {12, 4, 16}},
        // Two hops 3 high: at a quarter of the time the first hop is at its top.
        {"LocalJump",
         [](Transform* x) {
             // Frame 15 is a quarter of the second. Local z has gone a quarter of the way from 3
             // to 13, which is 5.5, and y is 2 + 3 = 5.
             return Linear(Tweens::LocalJump(x, {1, 2, 13}, 3, 2, 1));
         },
         Local,
         15,
         {1, 5, 5.5f},
         {1, 2, 13}},
        // 6 swings: the first peaks at 1/12 of the time, where (1 - t) leaves 11/12 of the punch.
        {"PunchPosition",
         [](Transform* x) {
             // Frame 5 of 60 is the 1/12 at which the first swing peaks. The end equals the start,
             // since a punch adds an offset that dies away.
             return Tweens::PunchPosition(x, {0, 1, 0}, 1, 6, 1);
         },
         Local,
         5,
         {1, 2 + 11.0f / 12.0f, 3},
         {1, 2, 3}},
        // 2 swings: at 3/4 of the time the backward swing peaks, scaled by elasticity 0.5:
        // 0.4 * 0.25 * -1 * 0.5 = -0.05.
        {"PunchScale",
         [](Transform* x) {
             // Frame 45 is the 3/4 point, so each axis reads 1 - 0.05 = 0.95.
             return Tweens::PunchScale(x, {0.4f, 0.4f, 0.4f}, 1, 2, 0.5f);
         },
         Scale,
         45,
         {0.95f, 0.95f, 0.95f},
         {1, 1, 1}},
        {"PunchRotation",
         [](Transform* x) {
             // The same peak as PunchPosition, in degrees: 30 * 11/12 = 27.5.
             return Tweens::PunchRotation(x, {0, 0, 30}, 1, 6, 1);
         },
         LocalEuler,
         5,
         {0, 0, 27.5f},
         {0, 0, 0}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one child, and each leaves it somewhere else. The expected values assume
        // the fixture's pose, so position, rotation and scale are put back before the tween is
        // made.
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale({1, 1, 1});
        Tween tween = c.make(t);
        ASSERT_TRUE(tween.IsActive());
        w.Step(c.frames);
        ExpectNear(c.read(t), c.mid, 2e-3f);
        // Brings the total to 59 updates. The tween has to be running still here and be over after
        // one more, which pins the end to the 60th update exactly.
        w.Step(59 - c.frames);
        EXPECT_TRUE(tween.IsActive()) << "ended before its 60th update";
        w.Step();
        EXPECT_FALSE(tween.IsActive()) << "still running after its 60th update";
        ExpectNear(c.read(t), c.end);
        w.Step();  // and it stays there
        ExpectNear(c.read(t), c.end);
    }
}

// The targets of the value tweens. The plain ones start at zero, so half-way is half the end
// value; `tinted` starts with three different colour channels, so a fade that touched anything but
// alpha would show.
struct Values {
    float f = 0;
    int i = 0;
    Vector2 v2;
    Vector3 v3;
    Color c{0, 0, 0, 0};
    Color tinted{1, 0.5f, 0.25f, 1};
};

TEST_F(TweenKindTest, ValueTweensGoThroughTheirSetterToTheEndValue) {
    Values v;
    Tween tf = Tweens::To([&] { return v.f; }, [&](float x) { v.f = x; }, 10.0f, 1).SetEase(Ease::Linear);
    // Runs from 0 to 11, an odd distance, so that the half-way point falls between two whole
    // numbers and the rounding can be seen.
    Tween ti = Tweens::To([&] { return v.i; }, [&](int x) { v.i = x; }, 11, 1).SetEase(Ease::Linear);
    Tween t2 = Tweens::To([&] { return v.v2; }, [&](Vector2 x) { v.v2 = x; }, Vector2{2, 4}, 1)
                   .SetEase(Ease::Linear);
    Tween t3 = Tweens::To([&] { return v.v3; }, [&](Vector3 x) { v.v3 = x; }, Vector3{2, 4, 6}, 1)
                   .SetEase(Ease::Linear);
    Tween tc = Tweens::To([&] { return v.c; }, [&](Color x) { v.c = x; }, Color{1, 1, 1, 1}, 1)
                   .SetEase(Ease::Linear);
    Tween ta = Tweens::ToAlpha([&] { return v.tinted; }, [&](Color x) { v.tinted = x; }, 0.0f, 1)
                   .SetEase(Ease::Linear);
    w.Step(30);
    EXPECT_NEAR(v.f, 5.0f, 1e-4f);
    EXPECT_EQ(v.i, 6);  // 5.5 rounds away from zero: whole values only
    EXPECT_NEAR(v.v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.v2.y, 2.0f, 1e-4f);
    ExpectNear(v.v3, {1, 2, 3});
    EXPECT_NEAR(v.c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(v.c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v.tinted.a, 0.5f, 1e-4f);
    // The write comes between two updates. The final check expects red 0.75 with alpha 0, which
    // needs the fade to take the other channels from the getter as it goes, not from a copy made
    // at its start.
    v.tinted.r = 0.75f;  // someone else changes the colour: the fade keeps it
    w.Step(30);
    for (Tween x : {tf, ti, t2, t3, tc, ta})
        EXPECT_FALSE(x.IsActive());
    // Exact comparisons from here on: at the end the setter must have received the end value
    // itself, not an interpolated one that is merely close.
    EXPECT_EQ(v.f, 10.0f);
    EXPECT_EQ(v.i, 11);
    EXPECT_EQ(v.v2, (Vector2{2, 4}));
    EXPECT_EQ(v.v3, (Vector3{2, 4, 6}));
    EXPECT_EQ(v.c, (Color{1, 1, 1, 1}));
    EXPECT_EQ(v.tinted, (Color{0.75f, 0.5f, 0.25f, 0}));
}

TEST_F(TweenKindTest, IntegerTweensStepThroughWholeValuesOnly) {
    int shown = 0;
    std::vector<int> seen;
    // No ease is set, so the count follows OutQuad and slows towards the end: after 59 updates it
    // is at 1499.58, which already rounds to 1500. Equal neighbours are therefore allowed below, a
    // step back is not.
    Tweens::To([&] { return shown; },
               [&](int x) {
                   shown = x;
                   seen.push_back(x);
               },
               1500, 1);
    w.Step(60);
    EXPECT_EQ(shown, 1500);
    for (size_t k = 1; k < seen.size(); ++k)
        EXPECT_GE(seen[k], seen[k - 1]);  // counting up, never back
}

TEST_F(TweenKindTest, IntegerTweensKeepLargeAmountsExact) {
    // Near two billion a float can only hold multiples of 128, so a tween that interpolated in
    // float would lose the distance of 123. After 10 of 30 updates OutQuad is at 5/9, about 68
    // above the start.
    int shown = 2'000'000'000;
    Tweens::To([&] { return shown; }, [&](int x) { shown = x; }, 2'000'000'123, 0.5f);
    w.Step(10);
    EXPECT_GT(shown, 2'000'000'000);
    w.Step(20);
    EXPECT_EQ(shown, 2'000'000'123);
}

// Shakes are random: check their bounds, their return and that the same seed shakes the same way.
std::vector<Vector3> ShakePath(uint32_t seed, bool snapping, float randomness) {
    WorldOptions o = Testing::HeadlessOptions();
    // The seed has to be in the options before the world is built from them. Each call has a fresh
    // world, so a path depends on the arguments alone and not on earlier shakes.
    o.seed = seed;
    TestWorld world(std::move(o));
    Transform* cam = GameObject::Create("camera")->GetTransform();
    cam->SetPosition({0, 1, -10});
    Tween s = Tweens::ShakePosition(cam, 1, 1, 5, randomness, snapping, true);
    std::vector<Vector3> path;
    // Records the position after each update, so the path has 60 entries and its last one is where
    // the finished shake left the camera.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        path.push_back(cam->Position());
    }
    EXPECT_FALSE(s.IsActive());
    return path;
}

TEST(TweenShakeTest, ShakeStaysWithinItsStrengthAndComesBackToTheStart) {
    std::vector<Vector3> path = ShakePath(7, false, 90);
    const Vector3 start{0, 1, -10};
    float furthest = 0;
    for (const Vector3& p : path) {
        Vector3 d = p - start;
        // The strength of 1 bounds each axis by itself; the whole offset may be longer than 1.
        EXPECT_LE(std::fabs(d.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.z), 1.0f + 1e-4f);
        furthest = std::max(furthest, d.Magnitude());
    }
    // The bounds above would also hold for a camera that never moved.
    EXPECT_GT(furthest, 0.3f);  // it did shake
    EXPECT_EQ(path.back(), start);
}

TEST(TweenShakeTest, SameSeedShakesTheSameWayAndAnotherSeedDoesNot) {
    std::vector<Vector3> a = ShakePath(42, false, 90), b = ShakePath(42, false, 90),
                         c = ShakePath(43, false, 90);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i].Identical(b[i])) << "frame " << i;
        // One differing frame is enough. The paths cannot differ in each frame, because both seeds
        // bring the camera back to the same start.
        differs = differs || !a[i].Identical(c[i]);
    }
    EXPECT_TRUE(differs);
}

TEST(TweenShakeTest, SnappingGivesWholeOffsets) {
    // The shake starts at (0, 1, -10), which is whole on each axis, so whole offsets give whole
    // positions.
    for (const Vector3& p : ShakePath(5, true, 90)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, std::round(p.z));
    }
}

TEST(TweenShakeTest, NoRandomnessShakesBackAndForthOnOneLine) {
    std::vector<Vector3> path = ShakePath(11, false, 0);
    const Vector3 start{0, 1, -10};
    Vector3 dir;
    for (const Vector3& p : path) {
        Vector3 d = p - start;
        // An offset close to zero has no dependable direction, so frames where the shake crosses
        // its start are left out.
        if (d.Magnitude() < 1e-3f) continue;
        // A zero `dir` means that no direction has been taken yet; the first clear offset sets the
        // line for the rest of the path.
        if (dir.SqrMagnitude() == 0) dir = d.Normalized();
        // The dot product of two unit vectors on one line is 1 or -1, and the absolute value
        // accepts the swing to the other side.
        EXPECT_NEAR(std::fabs(Vector3::Dot(d.Normalized(), dir)), 1.0f, 1e-3f);
    }
}

TEST_F(TweenKindTest, RotationAndScaleShakesReturnToTheirStart) {
    // Starting from a turned child tells a return to the start from a return to no rotation.
    t->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Tween r = Tweens::ShakeRotation(t, 0.5f, 20, 8);
    Tween s = Tweens::ShakeScale(t, 0.5f, Vector3{0.2f, 0.2f, 0}, 8);
    // Half of the 30 updates: the shakes are under way here and finish with the next 15.
    w.Step(15);
    EXPECT_GT(Quaternion::Angle(t->LocalRotation(), Quaternion::Euler(0, 30, 0)), 0.1f);
    EXPECT_EQ(t->LocalScale().z, 1.0f);  // no strength on z
    w.Step(15);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(s.IsActive());
    ExpectNear(t->LocalEulerAngles(), {0, 30, 0});
    ExpectNear(t->LocalScale(), {1, 1, 1});
}

TEST_F(TweenKindTest, NullTransformMakesNothingAndSaysSo) {
    Tween tween = Tweens::Move(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(w.log().Contains("Tweens::Move: the transform is null", LogLevel::Warning));
    tween.SetEase(Ease::InBack).Kill();  // harmless on an inactive handle
    // The refused call left no record behind, besides returning an inactive handle.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
