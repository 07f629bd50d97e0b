// The behaviours that react to contacts or to a request: particle effects on contact, breaking
// apart, and bullets.

#include <gtest/gtest.h>

#include "helper/world/BulletBase.h"
#include "helper/world/CollisionParticle.h"
#include "helper/world/DestructibleObject.h"
#include "helper/world/WorldTestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Lifetime.h"

using namespace Bramble::Helper::World;
using Engine::GameObject;
using Engine::Vector3;
using HelperWorldTesting::WorldTestWorld;

namespace {

// Puts contact behaviours into a small stepped world and checks what shows from outside: whether
// an effect plays, which bodies and objects are left, and which events arrive. The particle tests
// fire weightless balls at a box and poll the effect, the crate tests ask for the break directly
// and let the pieces drift, and the bullet test pushes a ball into a wall. Contacts and motion
// come about only while the world is stepped, so the checks on them follow a step.
GameObject* Ball(WorldTestWorld& w, const char* name, Vector3 position, Vector3 velocity,
                 const char* tag = "Untagged") {
    GameObject* o = w.Make(name, position);
    o->SetTag(tag);
    o->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    return o;
}

class CollisionParticleTest : public ::testing::Test {
protected:
    // A box at the origin with an effect that plays only when asked.
    CollisionParticle* MakeBox(bool isTrigger, std::vector<std::string> tags = {}, bool oneTime = true) {
        box = w.Make("box");
        auto* collider = box->AddComponent<Engine::BoxCollider>();
        collider->SetIsTrigger(isTrigger);
        effect = w.Make("effect", {}, box->GetTransform())->AddComponent<Engine::ParticleSystem>();
        effect->Main().loop = false;
        effect->Main().duration = 0.1f;
        // Stopped and cleared, so that a later IsPlaying means something started the effect.
        effect->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        auto* reaction = box->AddComponent<CollisionParticle>();
        reaction->Setup({effect}, collider, std::move(tags), oneTime, isTrigger);
        return reaction;
    }
    // Sends a ball through (or against) the box and reports whether the effect started.
    bool Hit(const char* tag = "Untagged") {
        effect->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        // At 8 units a second, 40 frames of 1/60 s carry the ball about 5.3 units from x = -2,
        // enough to reach and cross the origin.
        GameObject* ball = Ball(w, "ball", {-2, 0, 0}, {8, 0, 0}, tag);
        bool played = false;
        // Polled after each frame because the effect lasts just 0.1 s, about six frames, and could
        // be over by the end of the flight.
        for (int i = 0; i < 40 && !played; ++i) {
            w.Step();
            played = effect->IsPlaying();
        }
        Engine::Destroy(ball);
        w.Step();
        return played;
    }
    WorldTestWorld w;
    GameObject* box = nullptr;
    Engine::ParticleSystem* effect = nullptr;
};

TEST_F(CollisionParticleTest, WithTheDefaultsPlaysOnTheFirstTriggerContactOnly) {
    MakeBox(true);
    EXPECT_TRUE(Hit());
    // The first contact switches the collider off, which leaves the second ball nothing to touch.
    EXPECT_FALSE(box->GetComponent<Engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(Hit());
}

TEST_F(CollisionParticleTest, PlaysForEveryContactWhenNotOneTime) {
    MakeBox(true, {}, false);
    EXPECT_TRUE(Hit());
    // Hit clears the effect before it fires, so this is a fresh start and not the first burst
    // still running.
    EXPECT_TRUE(Hit());
}

TEST_F(CollisionParticleTest, OnlyListedTagsCountExactly) {
    MakeBox(true, {"Player", "Bead"}, false);
    EXPECT_FALSE(Hit("Untagged"));
    // Differs from the listed "Player" only in case, and is refused.
    EXPECT_FALSE(Hit("player"));
    EXPECT_TRUE(Hit("Bead"));
}

TEST_F(CollisionParticleTest, SolidCollisionsCountOnlyWhenNotATrigger) {
    MakeBox(false);
    EXPECT_TRUE(Hit());
}

TEST_F(CollisionParticleTest, ATriggerBoxSetForSolidCollisionsIgnoresItsTriggerContacts) {
    auto* reaction = MakeBox(true);
    // Only the reaction's flag changes. The collider is still a trigger, so the ball passes
    // through without a solid collision.
    reaction->Setup({effect}, box->GetComponent<Engine::BoxCollider>(), {}, true, false);
    EXPECT_FALSE(Hit());
}

class DestructibleObjectTest : public ::testing::Test {
protected:
    DestructibleObjectTest() {
        crate = w.Make("crate", {0, 0, 0});
        crate->AddComponent<Engine::BoxCollider>();
        auto* body = crate->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        left = Piece("left", {-0.5f, 0, 0});
        right = Piece("right", {0.5f, 0, 0});
        prize = w.Make("prize", {0, 0, 0});
        prize->SetActive(false);
        whole = w.Make("whole look", {}, crate->GetTransform());
        center = w.Make("center", {0, 0, 0}, crate->GetTransform());
        destructible = crate->AddComponent<DestructibleObject>();
        destructible->OnDestructed.Add([this] { ++raised; });
        w.Step();
    }
    // A piece starts with a collider but no body of its own, so a Rigidbody found on it later
    // comes from the break.
    GameObject* Piece(const char* name, Vector3 p) {
        GameObject* o = w.Make(name, p, crate->GetTransform());
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    WorldTestWorld w;
    GameObject *crate, *left, *right, *prize, *whole, *center;
    DestructibleObject* destructible;
    int raised = 0;
};

TEST_F(DestructibleObjectTest, BreaksOnceAndThePiecesFlyApart) {
    destructible->Setup({whole}, {prize}, 1.0f, 2.0f, center->GetTransform());
    destructible->Destruct();
    destructible->Destruct();
    EXPECT_TRUE(destructible->Destructed());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(prize->ActiveSelf());
    EXPECT_FALSE(whole->ActiveSelf());
    // At 0.75 units a second, half a second takes each piece from 0.5 to about 0.875 from the
    // centre, past the 0.6 checked. Gravity acts along y and leaves these x values alone.
    w.StepSeconds(0.5);
    EXPECT_EQ(crate->GetComponent<Engine::Rigidbody>(), nullptr);
    ASSERT_NE(left->GetComponent<Engine::Rigidbody>(), nullptr);
    ASSERT_NE(right->GetComponent<Engine::Rigidbody>(), nullptr);
    // Each piece of 1 kg gets 0.75 of the impulse at half a unit from the centre: 0.75 m/s outwards.
    EXPECT_LT(left->GetTransform()->Position().x, -0.6f);
    EXPECT_GT(right->GetTransform()->Position().x, 0.6f);
    EXPECT_LT(left->GetComponent<Engine::Rigidbody>()->Velocity().x, -0.5f);
}

TEST_F(DestructibleObjectTest, WithoutAnExplosionPointBreaksFromItsOwnPositionAndCompletes) {
    // The crate stands at the origin, just where the fixture's center is, so the same limits hold
    // as with an explosion point.
    destructible->Setup({whole}, {prize}, 1.0f, 2.0f, nullptr);
    destructible->Destruct();
    EXPECT_TRUE(destructible->Destructed());
    EXPECT_EQ(raised, 1);
    destructible->Destruct();
    EXPECT_EQ(raised, 1);
    w.StepSeconds(0.5);
    EXPECT_LT(left->GetTransform()->Position().x, -0.6f);
    EXPECT_GT(right->GetTransform()->Position().x, 0.6f);
}

TEST(BulletBase, TakesItsPushAsAnImpulseAndReportsWhatItHits) {
    WorldTestWorld w;
    GameObject* wall = w.Make("wall", {3, 0, 0});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 4, 4});
    GameObject* shot = Ball(w, "shot", {0, 0, 0}, {});
    shot->GetComponent<Engine::Rigidbody>()->SetMass(2);
    auto* bullet = shot->AddComponent<BulletBase>();
    BulletBase* from = nullptr;
    std::string hit;
    bullet->OnCollideEnter.Add([&](BulletBase* b, const Engine::Collision& c) {
        from = b;
        hit = c.gameObject->Name();
    });
    // An impulse of 10 on a mass of 2 gives 5 units a second. After 0.1 s the ball is at x = 0.5;
    // it touches the wall's near face (2.75) when its centre is at 2.5, after about 0.5 s. So the
    // speed is read before the hit and the event after it.
    bullet->ApplyForce({10, 0, 0});
    w.StepSeconds(0.1);
    EXPECT_NEAR(shot->GetComponent<Engine::Rigidbody>()->Velocity().x, 5.0f, 1e-3f);
    w.StepSeconds(1.0);
    EXPECT_EQ(from, bullet);
    EXPECT_EQ(hit, "wall");
}

}  // namespace
