// The tutorial hints: when they freeze the game, for how long (real time), what they show, and when
// they do not come at all.

#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "game/GamePause.h"
#include "game/NecklaceGameManager.h"
#include "helper/ui/TutorialHandUI.h"
#include "platform/engine/Preferences.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// A test sets off a hint, and Measure then steps the game until time stops and on until it runs
// again. The hint is thus seen from outside, through the time scale, the clocks and the hand, not
// through the manager's inner state.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { w.LoadGame(); }
    // Real and game seconds from now until the time scale is 0, and how long it then stays 0.
    struct Freeze {
        // -1 stands for "did not happen". The tests read a negative gameStart as no freeze.
        double realStart = -1, gameStart = -1, realLength = -1;
    };
    Freeze Measure(double within = 6) {
        Freeze f;
        // Two clocks are needed: game time stands still during the freeze, so its length can only
        // be measured in unscaled time, while the lead-in is counted in game time.
        double real0 = Time::UnscaledTime(), game0 = Time::SinceStartAsDouble();
        if (!w.StepUntil([] { return Time::TimeScale() == 0.0f; }, within)) return f;
        f.realStart = Time::UnscaledTime() - real0;
        f.gameStart = Time::SinceStartAsDouble() - game0;
        auto* hand = Bramble::Helper::UI::TutorialHandUI::Instance();
        // Read in the middle of the freeze and kept in the fixture, because the hand has stopped
        // again by the time Measure returns.
        shown = hand && hand->IsPlaying();
        double frozen = Time::UnscaledTime();
        // The wait has an end, so a freeze that never lifts gives a wrong length and a failed
        // test, not a hang.
        w.StepUntil([] { return Time::TimeScale() != 0.0f; }, 5);
        f.realLength = Time::UnscaledTime() - frozen;
        return f;
    }
    GameTestWorld w;
    bool shown = false;
};

TEST_F(TutorialTest, TheVerticalHintFreezesTwoRealSecondsOneGameSecondAfterItsTrigger) {
    NecklaceGameManager::Instance()->EnableTutorial("Vertical");
    Freeze f = Measure();
    ASSERT_GE(f.gameStart, 0) << "no freeze";
    // One second of lead-in and one frame, give or take a frame and a half: between about 0.992
    // and 1.042.
    EXPECT_NEAR(f.gameStart, 1.0 + 1.0 / 60, 1.5 / 60);
    EXPECT_NEAR(f.realLength, 2.0, 1.5 / 60);
    EXPECT_TRUE(shown) << "the hand plays while the game is frozen";
    EXPECT_FALSE(Bramble::Helper::UI::TutorialHandUI::Instance()->IsPlaying()) << "and stops after";
}

// What to do, written beside the hand in the player's language, for as long as the hint lasts.
TEST(TutorialTextTest, EachHintSaysWhatToDoInThePlayersLanguage) {
    const struct Case {
        int language;
        const char* mode;
        const char* text;
    } cases[] = {
        {0, "Vertical", "Drag up and down to tilt the stick"},
        {0, "Horizontal", "Drag left and right to move"},
        {1, "Vertical", "Çubuğu eğmek için yukarı aşağı sürükle"},
        {1, "Horizontal", "Hareket etmek için sağa sola sürükle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The language is stored before the game loads, so each case needs its own world.
        GameTestWorld w;
        Preferences::SetInt("LANGUAGE", c.language);
        w.LoadGame();
        NecklaceGameManager::Instance()->EnableTutorial(c.mode);
        ASSERT_TRUE(w.StepUntil([] { return Time::TimeScale() == 0.0f; }, 3));
        // Gives the panel a frame to appear, since the wait ends as soon as time stops.
        w.Step();
        GameObject* panel = GameObject::Find("Canvas/Hint Panel");
        ASSERT_NE(panel, nullptr) << "shown with the hand";
        EXPECT_EQ(GameObject::Find("Canvas/Hint Panel/Hint Text")->GetComponent<Text>()->GetText(), c.text);
        ASSERT_TRUE(w.StepUntil([] { return Time::TimeScale() != 0.0f; }, 3));
        EXPECT_EQ(GameObject::Find("Canvas/Hint Panel"), nullptr) << "and gone with it";
    }
}

TEST_F(TutorialTest, TheHorizontalHintFreezesOneFrameAfterItsTrigger) {
    NecklaceGameManager::Instance()->EnableTutorial("Horizontal");
    Freeze f = Measure();
    ASSERT_GE(f.gameStart, 0);
    // Unlike the vertical hint there is no lead-in second: the freeze must come within a frame and
    // a half, 0.025 s.
    EXPECT_LE(f.gameStart, 1.5 / 60);
    EXPECT_NEAR(f.realLength, 2.0, 1.5 / 60);
}

TEST_F(TutorialTest, OtherTextsAndFailedRunsGetNoHint) {
    // The mode has to match exactly. Another case or a trailing space, which a level file could
    // easily contain, brings no hint.
    for (const char* mode : {"vertical", "HORIZONTAL", "", "Vertical "}) {
        NecklaceGameManager::Instance()->EnableTutorial(mode);
        EXPECT_LT(Measure(3).gameStart, 0) << "'" << mode << "'";
    }
    NecklaceGameManager::Instance()->EnableTutorial("Vertical");
    // Half of the one-second lead-in, so the run fails while the hint is still waiting to freeze
    // the game.
    w.StepGameSeconds(0.5);
    GameTestWorld::Game()->ObstacleDetection();
    EXPECT_LT(Measure(3).gameStart, 0) << "the run failed during the lead-in";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, TheLevelsOwnHintTriggerPausesTheFirstLevel) {
    w.Input().TouchDown(0, {270, 330});
    // Nothing calls EnableTutorial here: the touch starts the run, and the level's own trigger has
    // to set off the hint when the runner gets there.
    Freeze f = Measure(4);
    EXPECT_GT(f.gameStart, 0.5) << "the runner reaches the hint first";
    EXPECT_NEAR(f.realLength, 2.0, 1.5 / 60);
    // The request is cleared once the hint has been shown.
    EXPECT_FALSE(NecklaceGameManager::Instance()->startTutorial);
}

}  // namespace
