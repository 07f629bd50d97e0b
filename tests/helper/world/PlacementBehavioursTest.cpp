// The behaviours that act once when they are created: the camera's field of view, rows of copies
// and ropes; and the texture scrollers.

#include <gtest/gtest.h>

#include "helper/world/BermudaRope.h"
#include "helper/world/CameraFovByScreenShape.h"
#include "helper/world/LinearLoopSpawner.h"
#include "helper/world/MaterialTiler.h"
#include "helper/world/OffsetChanger.h"
#include "helper/world/WorldTestWorld.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/Screen.h"

using namespace Bramble::Helper::World;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using HelperWorldTesting::ExpectNear;
using HelperWorldTesting::WorldTestWorld;

namespace {

TEST(CameraFOVAspectRatio, PicksTheFirstThresholdAboveTheScreensRatio) {
    struct Case {
        int width, height;
        std::vector<float> fovs, ratios;
        float want;
    };
    const Case cases[] = {
        {1080, 2400, {70, 60}, {0.5f, 0.6f}, 70},  // 0.45
        {1080, 1920, {70, 60}, {0.5f, 0.6f}, 60},  // 0.5625
        {1440, 1920, {70, 60}, {0.5f, 0.6f}, 60},  // 0.75: no threshold above, the last entry
        {1000, 2000, {70, 60}, {0.5f, 0.6f}, 60},  // exactly 0.5 falls through to the next entry
        {1080, 2400, {}, {}, 45},                  // empty: unchanged
        {1080, 2400, {70, 60}, {0.5f}, 45},        // mismatched: unchanged
    };
    for (const Case& c : cases) {
        WorldTestWorld w;
        Engine::Screen::SetSize(c.width, c.height);
        auto* camera = w.Make("camera")->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(45);
        // Made under a construction scope, as a scene file makes it: fields first, then the hook.
        {
            Engine::World::ConstructionScope scope(w.World());
            w.Make("fov")->AddComponent<CameraFOVAspectRatio>()->Setup(camera, c.fovs, c.ratios);
        }
        EXPECT_EQ(camera->FieldOfView(), c.want) << c.width << "x" << c.height;
        Engine::Screen::Reset();
    }
}

// Makes a spawner in a construction scope so that its fields are set before it wakes.
LinearLoopSpawner* MakeSpawner(WorldTestWorld& w, GameObject* original, Engine::Transform* parent,
                               Vector3 interval, int count) {
    Engine::World::ConstructionScope scope(w.World());
    auto* spawner = w.Make("spawner")->AddComponent<LinearLoopSpawner>();
    spawner->Setup(original, parent, interval, count);
    return spawner;
}

TEST(LinearLoopSpawner, LaysItsCopiesOneIntervalApartStartingOneIntervalFromTheTemplate) {
    WorldTestWorld w;
    auto* coin = w.Make("coin", {2, 1, 0});
    auto* row = w.Make("row");
    MakeSpawner(w, coin, row->GetTransform(), {0, 0, 1.5f}, 30);
    ASSERT_EQ(row->GetTransform()->ChildCount(), 30);
    for (int i = 0; i < 30; ++i)
        ExpectNear(row->GetTransform()->GetChild(i)->Position(), {2, 1, 1.5f * float(i + 1)});
}

TEST(LinearLoopSpawner, AMovedAndTurnedParentCarriesTheRowAlong) {
    WorldTestWorld w;
    auto* road = w.Make("road", {10, 0, 5});
    road->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));  // the road's +Z is the world's +X
    auto* coin = w.Make("coin", {10, 1, 5});
    MakeSpawner(w, coin, road->GetTransform(), {0, 0, 2}, 3);
    ASSERT_EQ(road->GetTransform()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectNear(road->GetTransform()->GetChild(i)->Position(), {10 + 2.0f * float(i + 1), 1, 5});
}

// A spawner inside its own template would be copied with every copy and spawn again without end;
// copies laid under the template would be copied along with it. Either is refused with a warning.
TEST(LinearLoopSpawner, ATemplateThatHoldsTheSpawnerOrTheRowMakesNothing) {
    struct Case {
        const char* name;
        bool spawnerOnTemplate;  // else the row's parent is inside the template
        const char* warning;
    };
    const Case cases[] = {
        {"spawner on the template", true, "holds the spawner"},
        {"row inside the template", false, "inside the template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldTestWorld w;
        Engine::LogCapture log;
        auto* coin = w.Make("coin", {2, 1, 0});
        auto* shine = w.Make("shine", {}, coin->GetTransform());
        auto* row = w.Make("row");
        {
            Engine::World::ConstructionScope scope(w.World());
            GameObject* holder = c.spawnerOnTemplate ? shine : w.Make("spawner");
            holder->AddComponent<LinearLoopSpawner>()->Setup(
                coin, c.spawnerOnTemplate ? row->GetTransform() : shine->GetTransform(), {0, 0, 1}, 3);
        }
        EXPECT_EQ(row->GetTransform()->ChildCount(), 0);
        EXPECT_EQ(shine->GetTransform()->ChildCount(), 0);
        EXPECT_TRUE(log.Contains(c.warning, Engine::LogLevel::Warning));
    }
}

TEST(LinearLoopSpawner, WithoutATemplateMakesNothing) {
    WorldTestWorld w;
    auto* row = w.Make("row");
    MakeSpawner(w, nullptr, row->GetTransform(), {1, 0, 0}, 5);
    EXPECT_EQ(row->GetTransform()->ChildCount(), 0);
}

// head -> a -> b -> tail, each node half a unit below the one above.
struct Chain {
    explicit Chain(WorldTestWorld& w, Engine::Transform* headParent = nullptr) {
        head = w.Make("head", {0, 5, 0}, headParent);
        a = w.Make("a", {0, 4.5f, 0}, head->GetTransform());
        b = w.Make("b", {0, 4, 0}, a->GetTransform());
        tail = w.Make("tail", {0, 3.5f, 0}, b->GetTransform());
    }
    GameObject *head, *a, *b, *tail;
};

BermudaRope* MakeRope(WorldTestWorld& w, Engine::Transform* head, Engine::Transform* tail) {
    Engine::World::ConstructionScope scope(w.World());
    auto* rope = w.Make("rope")->AddComponent<BermudaRope>();
    rope->SetNodes(head, tail);
    return rope;
}

TEST(BermudaRope, HangsEveryNodeFromItsParentAndAnchorsTheHead) {
    WorldTestWorld w;
    Chain c(w);
    MakeRope(w, c.head->GetTransform(), c.tail->GetTransform());
    for (GameObject* node : {c.head, c.a, c.b, c.tail}) {
        auto* body = node->GetComponent<Engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << node->Name();
        EXPECT_FLOAT_EQ(body->Mass(), 0.1f);
        EXPECT_FLOAT_EQ(body->Drag(), 0.2f);
        EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
        ASSERT_NE(node->GetComponent<Engine::SphereCollider>(), nullptr);
        EXPECT_FLOAT_EQ(node->GetComponent<Engine::SphereCollider>()->Radius(), 0.1f);
    }
    const std::pair<GameObject*, GameObject*> links[] = {{c.a, c.head}, {c.b, c.a}, {c.tail, c.b}};
    for (auto [node, above] : links) {
        auto* joint = node->GetComponent<Engine::CharacterJoint>();
        ASSERT_NE(joint, nullptr) << node->Name();
        EXPECT_EQ(joint->ConnectedBody(), above->GetComponent<Engine::Rigidbody>()) << node->Name();
        EXPECT_TRUE(joint->EnableCollision());
        EXPECT_TRUE(joint->EnableProjection());
    }
    EXPECT_EQ(c.head->GetComponent<Engine::CharacterJoint>(), nullptr);
    EXPECT_TRUE(c.head->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(c.head->GetComponent<Engine::Rigidbody>()->UseGravity());

    // Pushed sideways, the rope swings but stays tied to the head.
    c.tail->GetComponent<Engine::Rigidbody>()->SetVelocity({3, 0, 0});
    w.StepSeconds(1.0);
    ExpectNear(c.head->GetTransform()->Position(), {0, 5, 0});
    EXPECT_LT(Vector3::Distance(c.tail->GetTransform()->Position(), {0, 5, 0}), 1.5f + 0.2f);
}

TEST(BermudaRope, ATailThatIsNotBelowTheHeadEndsTheRopeAtItsRoot) {
    WorldTestWorld w;
    Engine::LogCapture log;
    auto* other = w.Make("other head", {9, 9, 9});
    Chain c(w);
    MakeRope(w, other->GetTransform(), c.tail->GetTransform());
    EXPECT_TRUE(log.Contains("is not above the tail", Engine::LogLevel::Warning));
    EXPECT_EQ(c.head->GetComponent<Engine::CharacterJoint>(), nullptr);
    EXPECT_TRUE(c.head->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(other->GetComponent<Engine::Rigidbody>(), nullptr);
}

TEST(TextureScrollers, OffsetTheirOwnMaterialByTheGameTimeSinceStart) {
    WorldTestWorld w;
    Engine::Material shared("shared");
    auto* belt = w.Make("belt");
    belt->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(&shared);
    belt->AddComponent<OffsetChanger>();
    auto* water = w.Make("water");
    water->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(&shared);
    water->AddComponent<MaterialTiler>()->SetScrollVelocity({0.25f, -1});
    w.Step(60);
    const float t = Engine::Time::SinceStart();
    auto offset = [](GameObject* o) {
        return o->GetComponent<Engine::Renderer>()->GetMaterial()->MainTextureOffset();
    };
    EXPECT_NEAR(offset(belt).x, 0.5f * t, 1e-4f);
    EXPECT_EQ(offset(belt).y, 0.0f);
    EXPECT_NEAR(offset(water).x, 0.25f * t, 1e-4f);
    EXPECT_NEAR(offset(water).y, -t, 1e-4f);
    EXPECT_EQ(shared.MainTextureOffset(), Engine::Vector2());  // others sharing it keep still

    // The offset comes from the total time: a new velocity jumps to where it would be by now.
    water->GetComponent<MaterialTiler>()->SetScrollVelocity({1, 0});
    w.Step();
    EXPECT_NEAR(offset(water).x, Engine::Time::SinceStart(), 1e-4f);
}

}  // namespace
