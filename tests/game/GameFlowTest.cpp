// The run from the waiting screen to its end: the first touch, failures and wins, the buttons that
// reload the scene, and what the store keeps.

#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "game/BeadThrower.h"
#include "game/GamePause.h"
#include "helper/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFiles.h"
#include "platform/ik/BipedIK.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// Takes the game through waiting, running, failing, finishing and reloading, and checks what each
// state allows. A held touch starts the run, a call to the game or a trigger ends it, and
// NextLevel or TryAgain reloads the scene within the next frames. After each stage the tests read
// the manager's flags, the objects' positions, the screens in view and the preference store. A
// screen counts as shown when Find returns it. The tests of a restart, of the save-data switch and
// of quitting build their own world instead of using the fixture.
bool Shown(const char* name) {
    return GameObject::Find(name) != nullptr;
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override { w.LoadGame(); }
    // Holds a finger on the middle of the track.
    void Hold() { w.Input().TouchDown(0, {270, 330}); }
    GameTestWorld w;
};

TEST_F(GameFlowTest, TheWaitingScreenHoldsTillTheFirstTouch) {
    ASSERT_NE(GameTestWorld::Game(), nullptr);
    EXPECT_TRUE(Shown("Tap To Play"));
    EXPECT_FALSE(Shown("Win Panel") || Shown("Next Button") || Shown("Lose Panel") ||
                 Shown("Try Again Button"));
    // Three seconds without input: the thrower and the runner must not start on a timer.
    w.StepSeconds(3);
    EXPECT_FALSE(GameTestWorld::Game()->isStarted);
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive());
    EXPECT_TRUE(GameTestWorld::Player()->ThrownBeads().empty()) << "no bead before the first touch";
    EXPECT_FLOAT_EQ(GameTestWorld::Player()->GetTransform()->Position().z, 0.0f);
}

TEST_F(GameFlowTest, AHeldTouchStartsTheRunOnce) {
    Hold();
    w.Step(3);
    GameManager* game = GameTestWorld::Game();
    EXPECT_TRUE(game->isStarted);
    EXPECT_FALSE(Shown("Tap To Play"));
    EXPECT_TRUE(BeadThrower::Instance()->IsThrowerActive());
    // A thrower switch turns it off: the finger still held must not turn it on again.
    BeadThrower::Instance()->SetThrowerActive(false);
    w.StepSeconds(1);
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive());
    // A second after the touch the turn has had time to end. Started anew in each frame, it would
    // still be tweening and the angle would not reach 0.
    Transform* model = GameObject::Find("characterMedium@Idle")->GetTransform();
    EXPECT_FALSE(Tweens::IsTweening(model)) << "the turn to the track is started once, not every frame";
    EXPECT_NEAR(model->LocalEulerAngles().y, 0.0f, 0.01f);
    size_t starts = 0;
    // Each comparison adds 0 or 1, so starts counts the exact messages; a run started twice would
    // give 2.
    for (const LogCapture::Entry& e : w.Log().Entries())
        starts += e.message == "run started";
    EXPECT_EQ(starts, 1u);
    EXPECT_GT(GameTestWorld::Player()->GetTransform()->Position().z, 5.0f) << "the runner runs";
}

TEST_F(GameFlowTest, ATapOnTheSoundButtonDoesNotStartTheRun) {
    auto& saved = Bramble::Helper::SaveLoadManager::Instance();
    // Only a change is checked, so the test works from either saved setting.
    bool mutedBefore = saved.GetSFXMute();
    w.Input().Tap(GameTestWorld::ScreenCentreOf("Sound Button"), 3);
    w.Step(6);
    EXPECT_FALSE(GameTestWorld::Game()->isStarted);
    EXPECT_NE(saved.GetSFXMute(), mutedBefore) << "the tap went to the button";
    Hold();
    w.Step(2);
    EXPECT_TRUE(GameTestWorld::Game()->isStarted) << "a touch elsewhere still starts it";
}

TEST_F(GameFlowTest, AFailureShowsTheLoseScreenAndShedsEverything) {
    Hold();
    w.Step(5);
    ASSERT_NE(w.ThreadBead(), nullptr);
    ASSERT_NE(w.ThreadBead(), nullptr);
    ASSERT_EQ(GameTestWorld::Stick()->BeadCount(), 2);
    // Read before the hit, because the bounce below is measured from this point.
    float hitAt = GameTestWorld::Player()->GetTransform()->Position().z;
    GameTestWorld::Game()->ObstacleDetection();
    // No frame is stepped between the hit and the checks up to the bead count: flags, screens,
    // camera shake, loose stick and empty bead list must be in place when ObstacleDetection
    // returns.
    GameManager* game = GameTestWorld::Game();
    EXPECT_TRUE(game->isFinish);
    EXPECT_FALSE(game->isStarted);
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive());
    EXPECT_TRUE(Shown("Lose Panel") && Shown("Try Again Button"));
    EXPECT_TRUE(Tweens::IsTweening(Camera::Main()->GetTransform())) << "the camera shakes";
    // Looked up by tag, since the stick no longer hangs under the player. It sits at the scene's
    // root with a Rigidbody of its own, which lets it fall.
    GameObject* stick = GameObject::FindWithTag("Stick");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->GetTransform()->Parent(), nullptr);
    ASSERT_NE(stick->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(GameTestWorld::Stick()->BeadCount(), 0);
    float stickY = stick->GetTransform()->Position().y;
    // It bounces back off what it hit and falls there, in front of it.
    w.StepSeconds(0.5);
    float z = GameTestWorld::Player()->GetTransform()->Position().z;
    EXPECT_NEAR(z, hitAt - FencingPlayer::kFailBounce, 1e-3f);
    // Touches do nothing now.
    w.Input().TouchUp(0).Wait(2).TouchDown(0, {270, 330});
    // z was taken after the bounce, so the check below rules out both a further slide and a new
    // run.
    w.StepSeconds(2);
    EXPECT_FALSE(game->isStarted);
    EXPECT_FLOAT_EQ(GameTestWorld::Player()->GetTransform()->Position().z, z) << "the runner stays down";
    EXPECT_LT(stick->GetTransform()->Position().y, stickY) << "the stick falls";
    EXPECT_TRUE(w.Log().Contains("run failed", LogLevel::Info));
}

TEST_F(GameFlowTest, AFailureDropsTheStickWithItsGuardAndTheHandLetsGo) {
    Hold();
    w.Step(3);
    // The stick raised as far as it goes, the hand high.
    w.Input().TouchDrag(0, {{270, 930}}, 1);
    w.Step(3);
    // Raising the stick makes the tilt negative. The assertion makes sure that the drag arrived,
    // as the drop has to be tested from a high hand.
    ASSERT_LT(GameTestWorld::Player()->StickTilt(), -60.0f);
    Transform* guard = GameObject::Find("Guard")->GetTransform();
    Transform* stick = GameObject::FindWithTag("Stick")->GetTransform();
    // Taken before the failure; the guard must sink more than 0.3 below it in half a second.
    float guardY = guard->Position().y;
    GameTestWorld::Game()->ObstacleDetection();
    w.StepSeconds(0.5);
    EXPECT_EQ(guard->Parent(), stick) << "the guard goes with the stick";
    EXPECT_LT(guard->Position().y, guardY - 0.3f);
    // With both weights at 0 the solver no longer pulls the right hand to its target, so the arm
    // does not follow the falling stick.
    auto* ik = GameObject::Find("characterMedium@Idle")->GetComponent<BipedIK>();
    ASSERT_NE(ik, nullptr);
    EXPECT_EQ(ik->Effector(BipedEffector::RightHand).positionWeight, 0.0f) << "the hand lets go";
    EXPECT_EQ(ik->Effector(BipedEffector::RightHand).rotationWeight, 0.0f);
    // Three seconds after the failure in all, time enough to come down from the raised hand.
    w.StepSeconds(2.5);
    EXPECT_LT(stick->Position().y, 0.5f) << "it lies on the track";
}

TEST_F(GameFlowTest, AfterTheFinishTouchesChangeNothingAndTheWinScreenComesInRealTime) {
    Hold();
    w.Step(5);
    GameManager* game = GameTestWorld::Game();
    GameTestWorld::Player()->OnTriggerEnter(GameObject::Find("FinishLine")->GetComponent<Collider>());
    EXPECT_TRUE(game->Finished());
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive()) << "no beads past the finish line";
    // Paused or not, the win screen follows 5 s of real time later.
    GamePause::Get().SetHintPaused(true);
    // Game time stands still under the hint pause, so a delay counted in game time would not end
    // here. The two steps bracket the 5 s: 4.9 is just short of it, 5.1 just past.
    w.StepSeconds(4.9);
    EXPECT_FALSE(Shown("Win Panel"));
    w.StepSeconds(0.2);
    EXPECT_TRUE(Shown("Win Panel") && Shown("Next Button"));
    // Time has to run again before the next check; under the pause the runner would stand still
    // whatever the touch did.
    GamePause::Get().SetHintPaused(false);
    float z = GameTestWorld::Player()->GetTransform()->Position().z;
    // Finger 0 is still down from Hold, so it has to be lifted first for this to be a new touch.
    w.Input().TouchUp(0).Wait(2).TouchDown(0, {270, 100});
    w.StepSeconds(1);
    EXPECT_FALSE(BeadThrower::Instance()->IsThrowerActive());
    EXPECT_FLOAT_EQ(GameTestWorld::Player()->GetTransform()->Position().z, z);
}

TEST_F(GameFlowTest, NextLevelAdvancesOnceAndKeepsTheCountAcrossARestart) {
    GameTestWorld::Game()->NextLevel();
    GameTestWorld::Game()->NextLevel();  // a second tap before the reload
    w.Step(2);
    // Counting from 0, index 1 is the second level. Had both calls counted, it would be 2.
    EXPECT_EQ(GameTestWorld::Levels()->GetLevelIndex(), 1);
    EXPECT_EQ(Preferences::GetInt("HCLevel"), 1);
    EXPECT_EQ(GameTestWorld::Levels()->GetCurrentLevel()->Name(), "Side Step");
    EXPECT_TRUE(w.Log().Contains("next level", LogLevel::Info));
    GameTestWorld::Game()->TryAgain();
    w.Step(2);
    EXPECT_EQ(GameTestWorld::Levels()->GetLevelIndex(), 1) << "the same level again";
    EXPECT_EQ(GameTestWorld::Levels()->GetCurrentLevel()->Name(), "Side Step");
}

TEST(GameFlowRestartTest, ProgressSurvivesTheNextLaunch) {
    GameTestWorld::Options o;
    // The default store is in memory and would be lost with the world; this one is a file in a
    // folder that outlives Restart.
    o.persistent = true;
    GameTestWorld w(o);
    w.LoadStartup();
    w.StepSeconds(0.5);
    ASSERT_NE(GameTestWorld::Game(), nullptr) << "the start-up scene goes on to the game";
    GameTestWorld::Game()->NextLevel();
    w.Step(2);
    // Written out and checked before the world is torn down, so that a failed write shows here and
    // not as a wrong level after the restart.
    ASSERT_TRUE(w.World().Preferences().Flush());
    w.Restart();
    w.LoadStartup();
    w.StepSeconds(0.5);
    ASSERT_NE(GameTestWorld::Levels(), nullptr);
    EXPECT_EQ(GameTestWorld::Levels()->GetLevelIndex(), 1);
    EXPECT_EQ(GameTestWorld::Levels()->GetCurrentLevel()->Name(), "Side Step");
}

TEST(GameFlowSaveDataTest, WithoutSaveDataEveryStartEmptiesTheStoreButTheLevelStillAdvances) {
    GameTestWorld w;
    // The least the case needs: two inactive objects as level prefabs, a level manager and a game
    // manager with saving off. There is no player or stick, so the helpers for those return
    // nullptr here.
    const char* scene = R"({"objects": [
        {"name": "A", "active": false}, {"name": "B", "active": false},
        {"name": "HCLevelManager", "components": [{"type": "HCLevelManager", "_levelPrefabs": ["A", "B"]}]},
        {"name": "GameManager", "components": [{"type": "GameManager", "saveData": false}]}]})";
    // The only scene in the list, at index 0. A reload runs the same loader again and so starts
    // with saving off again.
    w.World().Scenes().SetBuildList(
        {{"plain", "", [scene](Scene&) { SceneFiles::LoadText(scene, "plain.json"); }}});
    // A marker written before the scene loads; its absence afterwards shows that the start emptied
    // the store.
    Preferences::SetInt("SFX", 1);
    w.World().LoadSceneNow(0);
    w.Step();
    EXPECT_FALSE(Preferences::HasKey("SFX")) << "the store is emptied when the scene starts";
    GameTestWorld::Game()->NextLevel();
    // Read before any frame is stepped, so the reload has not yet emptied the store again.
    EXPECT_EQ(Preferences::GetInt("HCLevel"), 1);
    w.Step(2);
    EXPECT_FALSE(Preferences::HasKey("HCLevel")) << "even the count just written";
    EXPECT_EQ(GameTestWorld::Levels()->GetLevelIndex(), 1) << "the level manager kept it in memory";
}

TEST_F(GameFlowTest, AReloadDuringAHintDoesNotStartFrozen) {
    GamePause::Get().SetHintPaused(true);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    // The hint pause is not lifted by the test: the reload itself has to clear it, or the new
    // scene would stand still.
    GameTestWorld::Game()->TryAgain();
    w.Step(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace

namespace {

TEST(GameFlowQuitTest, EscapeLeavesTheGame) {
    GameTestWorld w;
    w.LoadGame();
    w.Input().KeyTap(KeyCode::Escape);
    w.Step(2);
    // Quitting is only a request here. The world is still alive after it, so the game can be read
    // below.
    EXPECT_TRUE(w.World().QuitRequested());
    EXPECT_FALSE(GameTestWorld::Game()->isStarted) << "the key does not start the run on its way out";
}

}  // namespace
