// What the game does beyond its rules: pausing while out of sight, the sound button, vibrations,
// the camera's glide, the click's pitch, and what it writes in the log.

#include <gtest/gtest.h>

#include <regex>

#include "GameTestWorld.h"
#include "game/BeadThrower.h"
#include "game/NecklaceGameManager.h"
#include "game/SoundToggle.h"
#include "helper/AudioPool.h"
#include "helper/SaveLoadManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/system/ApplicationFocus.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Haptics.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// Drives the loaded game scene on the simulated clock and checks its effects on time scale,
// volume, vibration requests, click pitch, camera, particles and log. The fixture loads the scene
// before each test, and StartRun begins a run with a held touch. Tests then act through scripted
// input or direct calls on the game's objects, step frames and read the result. The focus pause is
// set through a static call, so TearDown clears it. The sound label test builds its own worlds,
// because the language has to be stored before the scene loads.
class GameFeelTest : public ::testing::Test {
protected:
    void SetUp() override { w.LoadGame(); }
    // Runs while w is still alive, since the fixture's members are destroyed after it. A test that
    // stops at a failed assertion while hidden is unpaused here as well.
    void TearDown() override { ApplicationFocus::SetPaused(false); }
    void StartRun() {
        // No TouchUp follows: the finger stays down for the rest of the test.
        w.Input().TouchDown(0, {270, 330});
        w.Step(3);
    }
    GameTestWorld w;
};

TEST_F(GameFeelTest, OutOfSightTheGameAndItsSoundPauseAndBothComeBack) {
    StartRun();
    w.StepSeconds(0.3);
    float z = GameTestWorld::Player()->GetTransform()->Position().z;
    ApplicationFocus::SetPaused(true);
    // StepSeconds counts real time, so about sixty frames pass although the time scale is zero.
    // StepGameSeconds would wait for game time that does not come, until it ran into its limit.
    w.StepSeconds(1);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(AudioModule::Get().MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(GameTestWorld::Player()->GetTransform()->Position().z, z);
    // A reload while hidden starts paused too.
    GameTestWorld::Game()->TryAgain();
    // These frames carry out the reload. The pause has to outlast the old scene, as nothing sets
    // it again here.
    w.Step(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ApplicationFocus::SetPaused(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(AudioModule::Get().MasterVolume(), 1.0f);
    EXPECT_TRUE(w.Log().Contains("game paused", LogLevel::Info));
}

TEST_F(GameFeelTest, AHintEndingWhileHiddenLeavesTheGamePaused) {
    NecklaceGameManager* director = NecklaceGameManager::Instance();
    director->EnableTutorial("Horizontal");
    w.Step(3);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    ApplicationFocus::SetPaused(true);
    w.StepSeconds(2.5);  // the hint's two real seconds are over
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "still out of sight";
    ApplicationFocus::SetPaused(false);
    // Two pauses overlapped, and each has to end by itself. If the hint's pause were still held,
    // the scale would stay 0 here, so this also proves that the hint ended while hidden.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GameFeelTest, TheSoundButtonSavesTheChoiceShowsItAndThePoolHonoursIt) {
    auto& saved = Bramble::Helper::SaveLoadManager::Instance();
    // A known start: the saved choice decides which way the first tap switches.
    saved.SetSFXMute(false);
    GameObject* iconObject = GameObject::Find("Canvas/Sound Button/Icon");
    ASSERT_NE(iconObject, nullptr);
    auto* icon = iconObject->GetComponent<Image>();
    Sprite* on = icon->GetSprite();
    w.Input().Tap(GameTestWorld::ScreenCentreOf("Sound Button"), 2);
    w.Step(4);
    EXPECT_TRUE(saved.GetSFXMute());
    EXPECT_NE(icon->GetSprite(), on) << "the icon shows the sound off";
    auto* pool = Bramble::Helper::Audio::AudioPool::Instance();
    pool->PlayClipByName("click", false, 1, 1);
    w.Step();
    // Audible means playing and not muted. The pool may honour the choice by not starting the clip
    // or by muting its source; both pass.
    bool anyAudible = false;
    for (AudioSource* s : pool->Sources())
        if (s->IsPlaying() && !s->Mute()) anyAudible = true;
    EXPECT_FALSE(anyAudible);
    w.Input().Tap(GameTestWorld::ScreenCentreOf("Sound Button"), 2);
    w.Step(4);
    EXPECT_FALSE(saved.GetSFXMute());
    EXPECT_EQ(icon->GetSprite(), on);
}

TEST(SoundLabelTest, TheSoundButtonSaysWhatItDidForAMomentInThePlayersLanguage) {
    const struct Case {
        int language;
        const char* off;
        const char* on;
    } cases[] = {{0, "Sound off", "Sound on"}, {1, "Ses kapalı", "Ses açık"}};
    for (const Case& c : cases) {
        // A fresh world for each language, with the preference written between its construction
        // and LoadGame.
        GameTestWorld w;
        Preferences::SetInt("LANGUAGE", c.language);
        w.LoadGame();
        Bramble::Helper::SaveLoadManager::Instance().SetSFXMute(false);
        EXPECT_EQ(GameObject::Find("Canvas/Sound Label"), nullptr) << "nothing to say before a tap";
        // Off comes first because the sound was just set to on; the second tap switches it back.
        for (const char* said : {c.off, c.on}) {
            w.Input().Tap(GameTestWorld::ScreenCentreOf("Sound Button"), 2);
            w.Step(4);
            GameObject* label = GameObject::Find("Canvas/Sound Label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetComponent<Text>()->GetText(), said);
        }
        w.StepSeconds(SoundToggle::kLabelSeconds + 0.1);
        EXPECT_EQ(GameObject::Find("Canvas/Sound Label"), nullptr) << "gone after a moment";
    }
}

TEST_F(GameFeelTest, ThreadingFailingAndWinningAskForVibrations) {
    StartRun();
    // With the thrower on, a bead it throws could thread too and add a request of its own to the
    // count.
    BeadThrower::Instance()->SetThrowerActive(false);
    long before = Haptics::RequestCount();
    ASSERT_NE(w.ThreadBead(), nullptr);
    EXPECT_EQ(Haptics::RequestCount(), before + 1);
    GameTestWorld::Game()->Finish();
    EXPECT_EQ(Haptics::RequestCount(), before + 2);
    // Fail comes straight after Finish on the same run and must still ask for exactly one
    // vibration more.
    GameTestWorld::Game()->Fail();
    EXPECT_EQ(Haptics::RequestCount(), before + 3);
    EXPECT_FALSE(Haptics::HasDevice()) << "headless: nothing to vibrate, and nothing breaks";
}

TEST_F(GameFeelTest, QuickCatchesClickHigherAndHigher) {
    BeadStick* stick = GameTestWorld::Stick();
    // Each call counts as a catch, and no frame passes between the three. The second may lie
    // slightly below the first: with 1.05 and then 1.01 the check passes, since 1.06 is above
    // 1.05. The third must be strictly higher than the first.
    float first = stick->ClickPitch();
    float second = stick->ClickPitch();  // at once: a run of catches
    float third = stick->ClickPitch();
    EXPECT_GE(first, 0.9f);
    EXPECT_LE(first, 1.1f);
    EXPECT_GT(third, first);
    EXPECT_GT(second + 0.05f, first);
    w.StepSeconds(1.5);
    float later = stick->ClickPitch();
    EXPECT_LE(later, 1.1f) << "a pause ends the run";
}

TEST_F(GameFeelTest, TheCameraGlidesAfterTheRunnerAndSettlesWhenItStops) {
    Transform* rig = GameObject::Find("Camera Rig")->GetTransform();
    Transform* player = GameTestWorld::Player()->GetTransform();
    // Measured at rest, before the run: the distance the rig has to return to.
    float offset = rig->Position().z - player->Position().z;
    StartRun();
    w.StepGameSeconds(2);
    // Where the rig belongs minus where it is, so positive means behind. With an offset of -8, the
    // runner at 20 and the rig at 11.6, the lag is 0.4.
    float lag = player->Position().z + offset - rig->Position().z;
    EXPECT_GT(lag, 0.0f) << "a little behind while running";
    EXPECT_LT(lag, 1.0f);
    GameTestWorld::Game()->ObstacleDetection();
    w.StepSeconds(1.5);
    EXPECT_NEAR(rig->Position().z, player->Position().z + offset, 0.01f) << "at rest where it belongs";
}

// The finale as the player sees it: the confetti comes down where the camera looks, and at the end
// the cheering girl stands below the win panel, her head in sight.
TEST_F(GameFeelTest, TheFinaleShowsTheConfettiAndTheGirlBelowTheWinPanel) {
    StartRun();
    BeadThrower::Instance()->SetThrowerActive(false);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(w.ThreadBead(), nullptr);
    // The trigger is called directly, so the finish comes at once and not after a run along the
    // track.
    GameTestWorld::Player()->OnTriggerEnter(GameObject::Find("FinishLine")->GetComponent<Collider>());
    Camera* camera = Camera::Main();
    // Viewport coordinates go from 0 to 1 across the view. The depth test is needed because a
    // point behind the camera can also project into that range.
    auto inView = [camera](Vector3 p) {
        Vector3 v = camera->WorldToViewportPoint(p);
        return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    };
    int seen = 0;
    for (int frame = 0; frame < 180; ++frame) {
        w.Step();
        // Samples frames 29, 59 and so on to 179, six in three seconds. A particle in view at two
        // samples counts twice in seen.
        if (frame % 30 != 29) continue;
        for (ParticleSystem* fx : FindObjectsOfType<ParticleSystem>())
            if (fx->GetGameObject()->GetTransform()->Root()->GetGameObject()->Name().rfind("Confetti", 0) ==
                0)
                for (const Particle& p : fx->Particles())
                    seen += inView(p.position);
    }
    EXPECT_GT(seen, 100) << "confetti in sight in the seconds after the finish";

    ASSERT_TRUE(w.StepUntil([] { return GameObject::Find("Canvas/Win Panel") != nullptr; }, 8));
    w.StepSeconds(1);  // the panel has popped in, the camera reached its end view
    // Transform::Find follows this path of child names down the skeleton; a renamed bone gives
    // null.
    Transform* head =
        GameObject::Find("NecklaceCharacter")->GetTransform()->Find("Model/Hips/Spine/Chest/Neck/Head");
    ASSERT_NE(head, nullptr);
    // The crown is taken as 0.3 above the head joint in the joint's own space. Screen y grows
    // upwards and corners[0] is a bottom corner, so a smaller y means below the panel.
    Vector3 top = camera->WorldToScreenPoint(head->TransformPoint({0, 0.3f, 0}));
    Vector3 corners[4];
    GameObject::Find("Canvas/Win Panel")->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_TRUE(inView(head->Position())) << "the face is in sight";
    EXPECT_LT(top.y, corners[0].y) << "the top of her head is below the panel, not behind it";
}

TEST_F(GameFeelTest, TheLogTellsTheWayThroughTheGame) {
    StartRun();
    GameTestWorld::Game()->Finish();
    GameTestWorld::Game()->NextLevel();
    w.Step(2);
    GameTestWorld::Game()->ObstacleDetection();
    for (const char* line :
         {"scene \"game\" loaded (build index 1)", "level 1 \"First Beads\" created", "run started",
          "run finished", "next level", "level 2 \"Side Step\" created (1 level completed)", "run failed"})
        EXPECT_TRUE(w.Log().Contains(line, LogLevel::Info)) << line;
    // Times in tenths of a second, as a person reads them.
    const std::regex timed(R"(run (finished|failed) after [0-9]+\.[0-9] s)");
    int times = 0;
    // The prefix takes in "run finished" and "run failed" but not "run started". regex_match needs
    // the whole message to fit: "run failed after 1.5 s" passes, "1.53 s" does not.
    for (const LogCapture::Entry& e : w.Log().Entries())
        if (e.message.rfind("run f", 0) == 0) {
            EXPECT_TRUE(std::regex_match(e.message, timed)) << e.message;
            ++times;
        }
    EXPECT_EQ(times, 2);
}

}  // namespace
