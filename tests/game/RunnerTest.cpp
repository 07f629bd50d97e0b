// The runner: drags in either mode and their limits, one finger at a time, the trigger volumes (each
// acting once), and the bursts of the bead thrower.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "GameTestWorld.h"
#include "game/BeadThrower.h"
#include "game/CollectibleStick.h"
#include "game/ModeChanger.h"
#include "game/ThrowerSwitcher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// A trigger volume across the track at z, with a marker component.
template <class Marker>
Marker* Volume(float z) {
    GameObject* o = GameObject::Create("Volume");
    o->GetTransform()->SetPosition({0, 0, z});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0, 2, 0});
    // With its centre at height 2 the box reaches from the ground to 4, 3.5 to either side, and
    // 0.25 before and behind z: a volume at 6 begins at 5.75.
    box->SetSize({7, 4, 0.5f});
    return o->AddComponent<Marker>();
}

// The local position is the sideways offset from the parent.
float MoverX() {
    return GameTestWorld::Player()->GetLocalMover()->LocalPosition().x;
}

// Runs the real game with the first level's hint removed, since a hint would freeze time in the
// middle of a measurement. A test usually calls StartRun, steers with DragBy and puts volumes in
// the runner's way.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadGame();
        // No tutorial hint in the way: these tests place their own volumes.
        if (GameObject* hint = GameObject::Find("VerticalTutorialTrigger")) Destroy(hint);
        // Lets the destroyed hint disappear before a test starts its run.
        w.Step();
    }
    void StartRun() {
        // The same point at which finger_ starts finger 0. The two must agree, or the first DragBy
        // would move by the difference as well.
        w.Input().TouchDown(0, {270, 330});
        w.Step(2);
        // Switched off so that no beads disturb the run; the tests of the thrower switch it on
        // again themselves.
        BeadThrower::Instance()->SetThrowerActive(false);
    }
    // Drags finger 0 by (dx, dy) pixels in one frame.
    void DragBy(Vector2 d, int finger = 0) {
        // Touches are given as positions, so finger_ remembers where each finger is and the drag
        // is added to it. The frames after it let the player act on the move before the test reads
        // the result.
        w.Input().TouchDrag(finger, {finger_[finger] + d}, 1);
        finger_[finger] = finger_[finger] + d;
        w.Step(2);
    }
    GameTestWorld w;
    std::map<int, Vector2> finger_{{0, {270, 330}}, {1, {400, 600}}};
};

TEST_F(RunnerTest, VerticalDragsTiltTheStickWithinItsLimitsAtAnyTime) {
    FencingPlayer* p = GameTestWorld::Player();
    float start = p->StickTilt();
    w.Input().TouchDown(0, finger_[0]);
    w.Step(2);  // the run starts with this touch; drags tilt before it too
    DragBy({0, 20});
    // Raising the stick makes the tilt number smaller, so an upward drag is subtracted. The limits
    // are -70 raised and 5 lowered.
    EXPECT_NEAR(p->StickTilt(), start - p->HandRotateSpeed() * 20, 0.05f) << "dragging up raises the stick";
    DragBy({0, 600});  // far past the limit in one frame: the stick stops there, it does not flip
    EXPECT_NEAR(p->StickTilt(), -70.0f, 0.01f);
    DragBy({0, -900});
    EXPECT_NEAR(p->StickTilt(), 5.0f, 0.01f);
    // The drag before went far beyond the limit. The stick still answers these 30 pixels at once,
    // so the overshoot is dropped and not saved up.
    DragBy({0, 30});
    EXPECT_NEAR(p->StickTilt(), 5.0f - p->HandRotateSpeed() * 30, 0.05f);
    EXPECT_FLOAT_EQ(MoverX(), 0.0f) << "no sideways move in the vertical mode";
}

TEST_F(RunnerTest, HorizontalDragsMoveTheRunnerWithinTheTrackTillTheRunFails) {
    // The box begins at 0.25, close enough for the standing runner to be in it, so the mode
    // changes before the run starts.
    Volume<ModeChanger>(0.5f)->SetPlayerMode(PlayerMode::HorizontalSwerve);
    w.Step(2);  // the runner stands in the gate
    FencingPlayer* p = GameTestWorld::Player();
    ASSERT_EQ(p->GetPlayerMode(), PlayerMode::HorizontalSwerve);
    StartRun();
    float tilt = p->StickTilt();
    DragBy({40, 0});
    EXPECT_NEAR(MoverX(), p->SwerveSpeed() * 40, 1e-4f);
    DragBy({3000, 0});
    EXPECT_FLOAT_EQ(MoverX(), p->ClampX());
    DragBy({-6000, 0});
    EXPECT_FLOAT_EQ(MoverX(), -p->ClampX());
    EXPECT_FLOAT_EQ(p->StickTilt(), tilt) << "no tilt in the horizontal mode";
    // Fails the run. The drag after it points inwards from the left limit, so it is the failure
    // and not the clamp that keeps the runner still.
    GameTestWorld::Game()->ObstacleDetection();
    DragBy({40, 0});
    EXPECT_FLOAT_EQ(MoverX(), -p->ClampX()) << "a failed run does not move";
}

TEST_F(RunnerTest, ASecondFingerNeitherDoublesTheDragNorEndsIt) {
    FencingPlayer* p = GameTestWorld::Player();
    StartRun();
    float before = p->StickTilt();
    w.Input().TouchDown(1, finger_[1]);
    w.Step(2);
    // Both fingers move up 20 pixels in the same frame: the stick follows the first only.
    w.Input().TouchDrag(0, {finger_[0] + Vector2{0, 20}}, 1);
    // Added by hand so that it falls in the same frame as the first finger's move. If both
    // counted, the stick would tilt by 40 pixels' worth instead of 20.
    w.Input().Add(InputEvent::TouchMove(1, finger_[1] + Vector2{0, 20}));
    // This drag did not go through DragBy, so the position is kept up here. Otherwise the later
    // drag of 10 would be sent to y 340 with the finger at 350, and would count as 10 down.
    finger_[0] = finger_[0] + Vector2{0, 20};
    w.Step(2);
    EXPECT_NEAR(p->StickTilt(), before - p->HandRotateSpeed() * 20, 0.05f);
    // Lifting the second finger leaves the first one's drag going.
    w.Input().TouchUp(1);
    w.Step(2);
    EXPECT_TRUE(p->IsHolding());
    float mid = p->StickTilt();
    DragBy({0, 10});
    EXPECT_NEAR(p->StickTilt(), mid - p->HandRotateSpeed() * 10, 0.05f);
}

TEST_F(RunnerTest, EachVolumeActsOnceThoughBodyAndStickBothEnterIt) {
    StartRun();
    float length = GameTestWorld::Stick()->Length();
    Volume<CollectibleStick>(6);
    Volume<ModeChanger>(10)->SetPlayerMode(PlayerMode::HorizontalSwerve);
    w.StepGameSeconds(3);
    EXPECT_NEAR(GameTestWorld::Stick()->Length(), length + 0.1f, 1e-5f) << "one pick-up, one lengthening";
    size_t changes = 0;
    // Counted in the log because a second change to the same mode would leave the player's mode
    // looking just as it does after one.
    for (const LogCapture::Entry& e : w.Log().Entries())
        changes += e.message == "control mode: horizontal";
    EXPECT_EQ(changes, 1u);
    EXPECT_EQ(GameTestWorld::Player()->GetPlayerMode(), PlayerMode::HorizontalSwerve);
}

TEST_F(RunnerTest, PickUpsInQuickSuccessionEachLengthenTheStick) {
    StartRun();
    float length = GameTestWorld::Stick()->Length();
    // A few frames apart: the second comes while the first one's swell still runs.
    Volume<CollectibleStick>(4);
    Volume<CollectibleStick>(4.6f);
    w.StepGameSeconds(1.5);
    // Two whole amounts must be added: a second pick-up that grew the stick from its half-swollen
    // length, or cut the first swell short, would end below this.
    EXPECT_NEAR(GameTestWorld::Stick()->Length(), length + 2 * GameTestWorld::Stick()->ExtendAmount(), 1e-5f);
}

TEST_F(RunnerTest, AVolumeWithBothMarkersOnlyChangesTheMode) {
    StartRun();
    ModeChanger* both = Volume<ModeChanger>(4);
    both->SetPlayerMode(PlayerMode::HorizontalSwerve);
    // StartRun left the thrower off and this marker would turn it on, so an inactive thrower at
    // the end proves that the switch was passed over.
    both->GetGameObject()->AddComponent<ThrowerSwitcher>()->SetActivateValue(true);
    w.StepGameSeconds(1.5);
    EXPECT_EQ(GameTestWorld::Player()->GetPlayerMode(), PlayerMode::HorizontalSwerve);
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive());
}

TEST_F(RunnerTest, AThrowerSwitchedOnRecentresTheRunner) {
    Volume<ModeChanger>(0.5f)->SetPlayerMode(PlayerMode::HorizontalSwerve);
    w.Step(2);
    StartRun();
    DragBy({100, 0});
    // Makes sure that there is an offset to undo; from the middle the last check would pass
    // without any recentring.
    ASSERT_GT(MoverX(), 1.0f);
    // Placed ahead of where the runner is now, as the run has already carried it forward.
    Volume<ThrowerSwitcher>(GameTestWorld::Player()->GetTransform()->Position().z + 4)
        ->SetActivateValue(true);
    w.StepGameSeconds(1.2);
    EXPECT_TRUE(BeadThrower::Instance()->IsThrowerActive());
    EXPECT_NEAR(MoverX(), 0.0f, 1e-4f);
}

TEST_F(RunnerTest, APickUpAfterAFailureIsIgnored) {
    StartRun();
    GameTestWorld::Game()->ObstacleDetection();
    float length = GameTestWorld::Stick()->Length();
    // The box reaches from 0.05 to 0.55, where the runner has come to a stop. The length is read
    // after the failure, so only this pick-up could change it.
    auto* pickup = Volume<CollectibleStick>(0.3f);
    Ref<GameObject> ref(pickup->GetGameObject());
    w.Step(3);
    EXPECT_FLOAT_EQ(GameTestWorld::Stick()->Length(), length);
    EXPECT_TRUE(ref) << "it stays where it is";
}

TEST(BeadThrowerTest, JumpDurationFollowsThePower) {
    // The duration grows evenly from 2 at power 7 to 3 at power 25. Power 11.5 is 4.5 of the 18
    // between them, a quarter, hence 2.25.
    const struct { float power, duration; } cases[] = {{7, 2}, {16, 2.5f}, {25, 3}, {11.5f, 2.25f}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(BeadThrower::JumpDurationFor(c.power), c.duration) << c.power;
}

TEST_F(RunnerTest, TheThrowerThrowsBurstsOfThreeOrFourSharingOnePower) {
    StartRun();
    GameTestWorld::Player()->SetStickActive(false);  // nothing caught: every bead stays in the list
    BeadThrower::Instance()->SetThrowerActive(true);
    struct Throw {
        double time;
        float power, duration;
    };
    std::vector<Throw> throws;
    std::vector<Ref<StickableBead>> known;
    double end = Time::SinceStartAsDouble() + 12;
    // Beads are looked for once a frame, so a throw is noted up to a frame late, about 0.017 s.
    // The tolerance of 0.02 on the times below allows for that.
    while (Time::SinceStartAsDouble() < end) {
        for (const Ref<StickableBead>& b : GameTestWorld::Player()->ThrownBeads())
            if (b && std::find(known.begin(), known.end(), b) == known.end()) {
                known.push_back(b);
                throws.push_back({Time::SinceStartAsDouble(), b->JumpPower(), b->JumpDuration()});
            }
        w.Step();
    }
    // Bursts: throws 0.2 s apart belong together.
    std::vector<std::vector<Throw>> bursts;
    for (const Throw& t : throws) {
        // 0.5 lies between the 0.2 inside a burst and the shortest gap between bursts, 1.2, so it
        // separates them clearly.
        if (bursts.empty() || t.time - bursts.back().back().time > 0.5) bursts.emplace_back();
        bursts.back().push_back(t);
    }
    // The longest round is four beads over 0.6 s and then a gap of 2.2 s, 2.8 s in all. The fourth
    // burst thus starts at most 8.4 s after the first, within the 12 s watched.
    ASSERT_GE(bursts.size(), 4u);
    // Stopping one short also keeps bursts[i + 1] in range for the gap below.
    for (size_t i = 0; i + 1 < bursts.size(); ++i) {  // the last may still be going on
        const auto& b = bursts[i];
        EXPECT_TRUE(b.size() == 3 || b.size() == 4) << "burst " << i << " of " << b.size();
        for (size_t k = 1; k < b.size(); ++k) {
            EXPECT_NEAR(b[k].time - b[k - 1].time, 0.2, 0.02);
            // Compared exactly, since a burst has one power for all its beads; a power drawn anew
            // for each bead would show up here.
            EXPECT_EQ(b[k].power, b[0].power);
            EXPECT_EQ(b[k].duration, b[0].duration);
        }
        EXPECT_GE(b[0].power, 7.0f);
        EXPECT_LE(b[0].power, 25.0f);
        EXPECT_FLOAT_EQ(b[0].duration, BeadThrower::JumpDurationFor(b[0].power));
        double gap = bursts[i + 1][0].time - b.back().time;
        // The pause is 1 to 2 seconds, and the 0.2 that follows each throw also runs after the
        // last one of a burst.
        EXPECT_GE(gap, 1.0 + 0.2 - 0.02);
        EXPECT_LE(gap, 2.0 + 0.2 + 0.02);
    }
}

TEST_F(RunnerTest, SwitchingTheThrowerOffEndsABurstAtOnce) {
    StartRun();
    GameTestWorld::Player()->SetStickActive(false);
    BeadThrower::Instance()->SetThrowerActive(true);
    // Stops at the first bead, when at least two more of its burst are still to come.
    ASSERT_TRUE(w.StepUntil([] { return !GameTestWorld::Player()->ThrownBeads().empty(); }, 5));
    BeadThrower::Instance()->SetThrowerActive(false);
    size_t thrown = GameTestWorld::Player()->ThrownBeads().size();
    // Long enough for three more throws at 0.2 s each. The count may shrink as beads go, so it is
    // only checked not to grow.
    w.StepGameSeconds(0.7);
    EXPECT_LE(GameTestWorld::Player()->ThrownBeads().size(), thrown);
}

}  // namespace
