// Rotator: spins at its velocity about world or own axes and stands still while time is frozen.

#include "helper/world/Rotator.h"

#include <gtest/gtest.h>

#include "helper/world/WorldTestWorld.h"
#include "platform/time/Time.h"

using Bramble::Helper::World::Rotator;
using Engine::Quaternion;
using Engine::Space;
using Engine::Vector3;

namespace {

// The object starts turned 90 degrees about Y, so its own X axis is not the world's and the two
// spaces give different poses after the same spin.
struct SpinCase {
    Space space;
    Quaternion (*expected)(Quaternion start, Quaternion spin);
};

TEST(Rotator, SpinsAtItsVelocityAboutTheChosenAxes) {
    const SpinCase cases[] = {
        {Space::World, [](Quaternion start, Quaternion spin) { return spin * start; }},
        {Space::Self, [](Quaternion start, Quaternion spin) { return start * spin; }},
    };
    for (const SpinCase& c : cases) {
        HelperWorldTesting::WorldTestWorld w;
        auto* o = w.Make("spinner");
        const Quaternion start = Quaternion::Euler(0, 90, 0);
        o->GetTransform()->SetRotation(start);
        auto* r = o->AddComponent<Rotator>();
        r->SetSpace(c.space);
        r->SetVelocity({90, 0, 0});
        w.StepSeconds(0.5);  // 45 degrees about X
        const Quaternion want = c.expected(start, Quaternion::Euler(45, 0, 0));
        EXPECT_EQ(o->GetTransform()->Forward(), want * Vector3::forward()) << int(c.space);
        EXPECT_EQ(o->GetTransform()->Up(), want * Vector3::up()) << int(c.space);
    }
}

TEST(Rotator, DefaultsToWorldAxesAndStandsStillWhileTimeIsFrozen) {
    HelperWorldTesting::WorldTestWorld w;
    auto* o = w.Make("spinner");
    auto* r = o->AddComponent<Rotator>();
    w.Step();
    EXPECT_EQ(o->GetTransform()->Rotation(), Quaternion::identity());  // zero velocity by default

    r->SetVelocity({0, 120, 0});
    Engine::Time::SetTimeScale(0);
    w.Step(30);
    EXPECT_EQ(o->GetTransform()->Rotation(), Quaternion::identity());

    Engine::Time::SetTimeScale(1);
    w.Step(30);
    EXPECT_NEAR(o->GetTransform()->EulerAngles().y, 60.0f, 1e-3f);
}

}  // namespace
