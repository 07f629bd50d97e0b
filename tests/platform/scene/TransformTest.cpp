// Transforms: Euler angles and their order, look rotations, parenting, points and directions,
// hierarchy and active flags.

#include <gtest/gtest.h>

#include "platform/TestWorld.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-3f) {
    if ((a - b).Magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Euler read-back compares angles modulo 360.
::testing::AssertionResult SameAngles(Vector3 a, Vector3 b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Mathf::DeltaAngle(a[i], b[i])) > 1e-2f)
            return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                 << b.x << ", " << b.y << ", " << b.z << ")";
    return ::testing::AssertionSuccess();
}

TEST(EulerTest, RoundTripsIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 0, 0}, {30, 0, 0}},       {{0, 90, 0}, {0, 90, 0}},
        {{0, 0, 45}, {0, 0, 45}},         {{10, 20, 30}, {10, 20, 30}},   {{-45, 0, 0}, {315, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -10}, {0, 0, 350}},     {{350, 370, 720}, {350, 10, 0}},
        {{80, 200, 300}, {80, 200, 300}}, {{-80, 10, 20}, {280, 10, 20}},
    };
    for (const Case& c : cases) {
        Vector3 back = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(SameAngles(back, c.out)) << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(EulerTest, AppliesZThenXThenY) {
    struct Case {
        Vector3 euler, v, expected;
    } cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch: +X turns forward down
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw: +Y turns forward right
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll: +Z turns right up
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // Z first (right -> up), then Y keeps up
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // X first (forward -> down), then Y keeps down
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // Z: right -> up, then X: up -> forward
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.expected));
}

TEST(EulerTest, GimbalLockStillRebuildsTheRotation) {
    for (Vector3 e : {Vector3{90, 30, 40}, Vector3{-90, 10, 70}, Vector3{270, 0, 15}}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        for (Vector3 v : {Vector3::forward(), Vector3::right(), Vector3::up()})
            EXPECT_TRUE(Near(q * v, back * v));
    }
}

// Near the lock the read-back keeps all three angles: the pitch is not snapped to 90 and the yaw
// and roll still rebuild the same rotation (to float precision) right up to the lock itself.
TEST(EulerTest, PitchesNearTheLockKeepEveryAngle) {
    const float pitches[] = {89.0f,   89.75f,  89.9f,    89.99f,  89.999f, 89.9999f, 90.001f, 90.1f,
                             -89.75f, -89.99f, -89.999f, 270.01f, 269.9f,  90.25f,   -90.01f};
    const Vector2 yawRolls[] = {{30, 40}, {0, 0}, {200, 10}, {-75, 120}, {359, 1}};
    for (float pitch : pitches)
        for (Vector2 yr : yawRolls) {
            const Vector3 e{pitch, yr.x, yr.y};
            const Quaternion q = Quaternion::Euler(e);
            const Vector3 read = q.EulerAngles();
            const Quaternion back = Quaternion::Euler(read);
            for (Vector3 v : {Vector3::forward(), Vector3::right(), Vector3::up()})
                EXPECT_TRUE(Near(q * v, back * v, 2e-6f))
                    << "(" << e.x << ", " << e.y << ", " << e.z << ") read back as (" << read.x << ", "
                    << read.y << ", " << read.z << ")";
            // A pitch within +-90 comes back as it went in (beyond, it reads back as the same rotation
            // with the pitch mirrored), until the float rotation itself cannot tell yaw from roll.
            if (std::fabs(Mathf::DeltaAngle(pitch, 0)) <= 90 - 0.09f) {
                EXPECT_TRUE(SameAngles(read, e)) << "(" << e.x << ", " << e.y << ", " << e.z << ")";
            }
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(read[i], 0.0f);
                EXPECT_LT(read[i], 360.0f);
            }
        }
}

TEST(LookRotationTest, TurnsForwardOntoTheDirection) {
    struct Case {
        Vector3 dir, euler;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 0}},    {{1, 0, 0}, {0, 90, 0}}, {{0, 0, -1}, {0, 180, 0}},
        {{-1, 0, 0}, {0, 270, 0}}, {{1, 0, 1}, {0, 45, 0}}, {{0, -1, 0}, {90, 0, 0}},
        {{0, 1, 1}, {315, 0, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.dir);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.dir.Normalized()));
        EXPECT_TRUE(SameAngles(q.EulerAngles(), c.euler));
        EXPECT_GE(Vector3::Dot(q * Vector3::up(), Vector3::up()), -1e-4f);  // keeps up on the upper side
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Straight along the up hint: still a valid rotation looking that way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

class TransformTest : public ::testing::Test {
protected:
    TestWorld w;
    Transform* Make(const char* name, Vector3 pos, Vector3 euler = {}, Vector3 scale = Vector3::one(),
                    Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name, parent)->GetTransform();
        t->SetLocalPosition(pos);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
};

TEST_F(TransformTest, ParentingKeepsOrMovesTheWorldPose) {
    struct Case {
        bool keep;
        Vector3 worldAfter;
        Vector3 localAfter;
    } cases[] = {
        // Parent at (1, 2, 3), yawed 90 degrees, scale 2; the child starts at world (5, 0, 0).
        {true, {5, 0, 0}, {1.5f, -1, 2}},
        {false, {1, 2, -7}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        Transform* parent = Make("p", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
        Transform* child = Make("c", {5, 0, 0});
        child->SetLocalEulerAngles({0, 10, 0});
        child->SetParent(parent, c.keep);
        EXPECT_TRUE(Near(child->Position(), c.worldAfter)) << "keep " << c.keep;
        EXPECT_TRUE(Near(child->LocalPosition(), c.localAfter)) << "keep " << c.keep;
        if (c.keep) {
            EXPECT_TRUE(SameAngles(child->EulerAngles(), {0, 10, 0}));
            EXPECT_TRUE(Near(child->LossyScale(), Vector3::one()));
        } else {
            EXPECT_TRUE(SameAngles(child->EulerAngles(), {0, 100, 0}));
            EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
        }
        // Detaching with the pose kept brings the same world pose back to the root.
        Vector3 before = child->Position();
        child->SetParent(nullptr);
        EXPECT_TRUE(Near(child->Position(), before));
    }
}

TEST_F(TransformTest, ChildFollowsParentMoves) {
    Transform* parent = Make("p", {0, 0, 0});
    Transform* child = Make("c", {0, 0, 1}, {}, Vector3::one(), parent);
    parent->SetPosition({10, 0, 0});
    EXPECT_TRUE(Near(child->Position(), {10, 0, 1}));
    parent->SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(child->Position(), {11, 0, 0}));
    EXPECT_TRUE(Near(child->Forward(), Vector3::right()));
    child->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->LocalPosition(), {0, 0, -10}));
}

TEST_F(TransformTest, RotateInOwnOrWorldAxes) {
    Transform* t = Make("t", {}, {0, 90, 0});
    Transform* u = Make("u", {}, {0, 90, 0});
    t->Rotate({90, 0, 0}, Space::Self);   // about its own X (pointing world -Z): forward goes down
    u->Rotate({90, 0, 0}, Space::World);  // about world X: forward (world +X) stays on +X
    EXPECT_TRUE(Near(t->Forward(), Vector3::down()));
    EXPECT_TRUE(Near(u->Forward(), Vector3::right()));
    Transform* v = Make("v", {});
    v->Rotate(Vector3::up(), 90, Space::World);
    EXPECT_TRUE(Near(v->Forward(), Vector3::right()));
}

TEST_F(TransformTest, PointsAndDirections) {
    Transform* t = Make("t", {1, 0, 0}, {0, 90, 0}, {2, 2, 2});
    EXPECT_TRUE(Near(t->TransformPoint({0, 0, 1}), {3, 0, 0}));
    EXPECT_TRUE(Near(t->InverseTransformPoint({3, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(t->TransformDirection({0, 0, 1}), {1, 0, 0}));  // no scale
    EXPECT_TRUE(Near(t->TransformVector({0, 0, 1}), {2, 0, 0}));     // with scale
    EXPECT_TRUE(Near(t->InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    t->LookAt({1, 5, 0});
    EXPECT_TRUE(Near(t->Forward(), Vector3::up()));
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    Transform* root = Make("root", {});
    Transform* a = Make("a", {}, {}, Vector3::one(), root);
    Transform* b = Make("b", {}, {}, Vector3::one(), root);
    Transform* c = Make("c", {}, {}, Vector3::one(), root);
    Make("deep", {}, {}, Vector3::one(), b);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(root->Find("b/deep")->Name(), "deep");
    EXPECT_EQ(root->Find("x"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/deep")->Name(), "deep");
    EXPECT_EQ(GameObject::Find("/root/b"), b->GetGameObject());
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("root/b/deep"), nullptr);  // lookups find active objects only
    EXPECT_NE(root->Find("b/deep"), nullptr);             // child lookup finds inactive ones too
}

TEST_F(TransformTest, RefusesACycle) {
    Transform* a = Make("a", {});
    Transform* b = Make("b", {}, {}, Vector3::one(), a);
    b->GetGameObject();
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(w.log().Contains("cannot become its own descendant", LogLevel::Error));
}

TEST_F(TransformTest, ActiveFlagsFlowThroughTheHierarchy) {
    Transform* a = Make("a", {});
    Transform* b = Make("b", {}, {}, Vector3::one(), a);
    Transform* c = Make("c", {});
    a->GetGameObject()->SetActive(false);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->GetGameObject()->ActiveInHierarchy());
    c->SetParent(a);
    EXPECT_FALSE(c->GetGameObject()->ActiveInHierarchy());
    c->SetParent(nullptr);
    EXPECT_TRUE(c->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
