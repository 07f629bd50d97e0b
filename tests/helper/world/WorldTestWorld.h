#pragma once
// The world behaviours' headless test world: the kit's test world with the world layer's types
// registered too, and helpers to make objects and step by game seconds.

#include <gtest/gtest.h>

#include <string>

#include "helper/HelperTestWorld.h"
#include "helper/world/HelperWorldRegistration.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace HelperWorldTesting {

class WorldTestWorld : public HelperTesting::HelperTestWorld {
public:
    WorldTestWorld() { Bramble::Helper::World::RegisterHelperWorldComponents(); }

    // 60 frames a second: whole frames for the given seconds (rounded to the nearest frame).
    void StepSeconds(double seconds) { Step(int(seconds * 60.0 + 0.5)); }

    static Engine::GameObject* Make(const std::string& name, Engine::Vector3 position = {},
                                    Engine::Transform* parent = nullptr) {
        Engine::GameObject* o = Engine::GameObject::Create(name, parent);
        o->GetTransform()->SetPosition(position);
        return o;
    }
};

// Each coordinate within tol.
inline void ExpectNear(Engine::Vector3 got, Engine::Vector3 want, float tol = 2e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace HelperWorldTesting
