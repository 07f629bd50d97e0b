// Bezier paths: length against closed forms, points and rotations at distances under both end
// rules, the object's pose carried along, the table rebuilt after a change, degenerate paths, and a
// follower that keeps up with a moving path.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/SceneFiles.h"
#include "platform/math/Mathf.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathFollower.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Handles at a third of the way keep the parameter proportional to distance.
std::vector<BezierControlPoint> Straight(Vector3 a, Vector3 b) {
    Vector3 third = (b - a) / 3.0f;
    return {{a, -third, third}, {b, -third, third}};
}

// A circle of radius r round the origin in the XZ plane, four segments, counter-clockwise seen from
// above starting at +X. The handle length makes the segments touch the circle at their middles.
std::vector<BezierControlPoint> Circle(float r) {
    const float k = 0.55191502449f * r;
    return {{{r, 0, 0}, {0, 0, -k}, {0, 0, k}},
            {{0, 0, r}, {k, 0, 0}, {-k, 0, 0}},
            {{-r, 0, 0}, {0, 0, k}, {0, 0, -k}},
            {{0, 0, -r}, {-k, 0, 0}, {k, 0, 0}}};
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class PathTest : public ::testing::Test {
protected:
    BezierPath* MakePath(std::vector<BezierControlPoint> points, bool closed) {
        auto* path = GameObject::Create("Path")->AddComponent<BezierPath>();
        path->SetControlPoints(std::move(points));
        path->SetClosed(closed);
        return path;
    }
    TestWorld w;
};

TEST_F(PathTest, StraightPathPointsUnderBothRules) {
    BezierPath* path = MakePath(Straight({0, 0, 0}, {10, 0, 0}), false);
    EXPECT_NEAR(path->Length(), 10.0f, 1e-4f);
    struct Case {
        float distance;
        EndOfPathRule rule;
        float x;
    } cases[] = {
        {0, EndOfPathRule::Clamp, 0},   {2.5f, EndOfPathRule::Clamp, 2.5f}, {10, EndOfPathRule::Clamp, 10},
        {12, EndOfPathRule::Clamp, 10}, {-1, EndOfPathRule::Clamp, 0},      {2.5f, EndOfPathRule::Loop, 2.5f},
        {12, EndOfPathRule::Loop, 2},   {-1, EndOfPathRule::Loop, 9},       {31, EndOfPathRule::Loop, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " rule " << int(c.rule));
        ExpectNear(path->GetPointAtDistance(c.distance, c.rule), {c.x, 0, 0}, 1e-3f);
        ExpectNear(path->GetDirectionAtDistance(c.distance, c.rule), {1, 0, 0}, 1e-4f);
        // Forward along +X, up kept up.
        Quaternion q = path->GetRotationAtDistance(c.distance, c.rule);
        ExpectNear(q * Vector3::forward(), {1, 0, 0}, 1e-4f);
        ExpectNear(q * Vector3::up(), {0, 1, 0}, 1e-4f);
    }
}

TEST_F(PathTest, CircleAgainstItsClosedForm) {
    const float r = 2.0f;
    BezierPath* path = MakePath(Circle(r), true);
    const float circumference = 2.0f * Mathf::PI * r;
    // Four cubic segments hold a circle to within 0.02 % of its radius.
    EXPECT_NEAR(path->Length(), circumference, circumference * 4e-4f);
    const float L = path->Length();
    for (int i = 0; i <= 40; ++i) {
        float d = L * float(i) / 40.0f;
        SCOPED_TRACE(testing::Message() << "distance " << d);
        Vector3 p = path->GetPointAtDistance(d);
        EXPECT_NEAR(p.Magnitude(), r, r * 4e-4f);
        // Equal steps of distance are equal steps of angle on a circle.
        float angle = std::atan2(p.z, p.x);
        if (angle < -1e-3f) angle += 2 * Mathf::PI;
        EXPECT_NEAR(angle, 2 * Mathf::PI * float(i % 40) / 40.0f, 2e-3f);
        // The tangent is square to the radius and the rotation's up stays up.
        Quaternion q = path->GetRotationAtDistance(d);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::forward(), p.Normalized()), 0.0f, 2e-3f);
        ExpectNear(q * Vector3::up(), {0, 1, 0}, 1e-3f);
    }
    // Loop wraps a whole turn and a quarter onto the second anchor; clamp holds the end.
    ExpectNear(path->GetPointAtDistance(L * 1.25f, EndOfPathRule::Loop), {0, 0, r}, 2e-3f);
    ExpectNear(path->GetPointAtDistance(-L * 0.25f, EndOfPathRule::Loop), {0, 0, -r}, 2e-3f);
    ExpectNear(path->GetPointAtDistance(L * 1.25f, EndOfPathRule::Clamp), {r, 0, 0}, 2e-3f);
    // Counter-clockwise from +X: the path heads towards +Z at the start.
    ExpectNear(path->GetDirectionAtDistance(0), {0, 0, 1}, 1e-3f);
}

TEST_F(PathTest, TheObjectsPoseCarriesThePath) {
    BezierPath* path = MakePath(Straight({0, 0, 0}, {4, 0, 0}), false);
    Transform* t = path->GetTransform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(Quaternion::Euler(0, -90, 0));  // local +X becomes world +Z
    t->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->Length(), 8.0f, 1e-3f);
    ExpectNear(path->GetPointAtDistance(8, EndOfPathRule::Clamp), {1, 2, 3 + 8}, 1e-3f);
    ExpectNear(path->GetPointAtDistance(2, EndOfPathRule::Clamp), {1, 2, 3 + 2}, 1e-3f);
    ExpectNear(path->GetDirectionAtDistance(2), {0, 0, 1}, 1e-4f);
    // The up vector is the object's: tilt the object and the rotation's up tilts with it.
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(Quaternion::Euler(0, 0, 30));
    Quaternion q = path->GetRotationAtDistance(1);
    ExpectNear(q * Vector3::up(), t->Up(), 1e-4f);
}

TEST_F(PathTest, ChangedPointsRebuildTheTable) {
    BezierPath* path = MakePath(Straight({0, 0, 0}, {10, 0, 0}), false);
    EXPECT_NEAR(path->Length(), 10.0f, 1e-4f);
    auto far = Straight({0, 0, 0}, {0, 0, 20});
    path->SetControlPoint(0, far[0]);
    path->SetControlPoint(1, far[1]);
    EXPECT_NEAR(path->Length(), 20.0f, 1e-2f);
    ExpectNear(path->GetPointAtDistance(path->Length(), EndOfPathRule::Clamp), {0, 0, 20}, 1e-3f);
    path->SetControlPoint(7, far[0]);  // outside the list: nothing changes
    EXPECT_NEAR(path->Length(), 20.0f, 1e-2f);
    // Closing a two-point path adds the way back (without handles both ways are straight).
    path->SetControlPoints({{{0, 0, 0}, {}, {}}, {{10, 0, 0}, {}, {}}});
    path->SetClosed(true);
    EXPECT_NEAR(path->Length(), 20.0f, 1e-3f);
    EXPECT_EQ(path->SegmentCount(), 2);
}

TEST_F(PathTest, DegeneratePathsAnswerWithoutFailing) {
    BezierPath* empty = MakePath({}, true);
    empty->GetTransform()->SetPosition({5, 0, 0});
    empty->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(empty->Length(), 0.0f);
    ExpectNear(empty->GetPointAtDistance(3), {5, 0, 0}, 1e-5f);
    EXPECT_EQ(empty->GetRotationAtDistance(3), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(empty->GetDirectionAtDistance(3), Vector3::zero());

    BezierPath* one = MakePath({{{1, 1, 1}, {}, {}}}, false);
    ExpectNear(one->GetPointAtDistance(2), {1, 1, 1}, 1e-5f);
    // Two points in one place: no length, no division by it.
    BezierPath* same = MakePath({{{1, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}}, false);
    EXPECT_EQ(same->Length(), 0.0f);
    ExpectNear(same->GetPointAtDistance(NAN), {1, 0, 0}, 1e-5f);
    BezierPath* line = MakePath(Straight({0, 0, 0}, {1, 0, 0}), false);
    ExpectNear(line->GetPointAtDistance(NAN), {0, 0, 0}, 1e-5f);
}

// Spans of very different lengths: a step of distance over a tiny segment holds many span ends,
// a step over the long one none; the point at every distance still lies that far along.
TEST_F(PathTest, DistancesHoldAcrossSpansOfEveryLength) {
    std::vector<BezierControlPoint> points = Straight({0, 0, 0}, {0.002f, 0, 0});
    std::vector<BezierControlPoint> rest = Straight({0.002f, 0, 0}, {5, 0, 0});
    points[1].outHandle = rest[0].outHandle;
    points.push_back(rest[1]);
    BezierPath* path = MakePath(points, false);
    ASSERT_NEAR(path->Length(), 5.0f, 1e-4f);
    for (float d = 0; d <= 5.0f; d += d < 0.01f ? 0.0001f : 0.0007f) {
        SCOPED_TRACE(d);
        ExpectNear(path->GetPointAtDistance(d, EndOfPathRule::Clamp), {d, 0, 0}, 2e-4f);
    }
}

// A follower keeps to its path in the frame the path moves: here the path hangs under an object a
// tween carries, as a necklace path hangs under an animated neck.
TEST_F(PathTest, AFollowerKeepsUpWithAPathThatMoves) {
    GameObject* neck = GameObject::Create("Neck");
    BezierPath* path = MakePath(Circle(0.1f), true);
    path->GetTransform()->SetParent(neck->GetTransform(), false);
    auto* follower = GameObject::Create("Bead")->AddComponent<PathFollower>();
    follower->SetPath(path);
    follower->SetSpeed(2);
    follower->SetAlignRotation(false);
    Tweens::Move(neck->GetTransform(), {3, 1, 0}, 1.0f).SetEase(Ease::Linear);
    float travelled = 0;
    for (int i = 0; i < 30; ++i) {
        w.Step();
        travelled += 2 * Time::DeltaTime();
        ExpectNear(follower->GetTransform()->Position(), path->GetPointAtDistance(follower->Distance()),
                   1e-5f);
    }
    const float loop = path->Length();
    EXPECT_NEAR(follower->Distance(), travelled - std::floor(travelled / loop) * loop, 1e-4f);
    EXPECT_GT(travelled, loop);  // it went round at least once
}

TEST_F(PathTest, PathsComeFromSceneFiles) {
    RegisterEngineComponents();
    SceneFiles::LoadText(R"({"objects": [{"name": "Necklace", "position": [0, 1, 0], "components": [
        {"type": "BezierPath", "closed": true, "up": [0, 1, 0], "points": [
            {"position": [1, 0, 0], "inHandle": [0, 0, -0.55191502], "outHandle": [0, 0, 0.55191502]},
            {"position": [0, 0, 1], "inHandle": [0.55191502, 0, 0], "outHandle": [-0.55191502, 0, 0]},
            {"position": [-1, 0, 0], "inHandle": [0, 0, 0.55191502], "outHandle": [0, 0, -0.55191502]},
            {"position": [0, 0, -1], "inHandle": [-0.55191502, 0, 0], "outHandle": [0.55191502, 0, 0]}]}]}]})",
                         "necklace.json");
    auto* path = GameObject::Find("Necklace")->GetComponent<BezierPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->Closed());
    EXPECT_NEAR(path->Length(), 2 * Mathf::PI, 2 * Mathf::PI * 4e-4f);
    ExpectNear(path->GetPointAtDistance(path->Length() / 2), {-1, 1, 0}, 2e-3f);
}

}  // namespace
