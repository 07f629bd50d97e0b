// The autoplay bot plays the first two levels through the real input path and reports each level in
// one line; --level starts elsewhere without touching the stored progress.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "GameTestWorld.h"
#include "game/LevelStart.h"
#include "platform/engine/Preferences.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

struct Played {
    std::shared_ptr<AutoplayBot::Report> report = std::make_shared<AutoplayBot::Report>();
    std::ostringstream out;
};

// Starts the game as the app does and lets the bot play `levels` levels (or until a minute of
// simulated time per level has passed).
void Play(GameTestWorld& w, Played& p, int levels, int startLevel = -1, std::string* error = nullptr) {
    w.LoadStartup();
    if (startLevel > 0)
        LevelStart::Install(w.World(), startLevel, [error](const std::string& m) {
            if (error) *error = m;
        });
    AutoplayBot::Settings s;
    s.levels = levels;
    s.out = &p.out;
    AutoplayBot::Create(w.World(), s, p.report);
    w.StepUntil([&] { return w.World().QuitRequested(); }, 70.0 * levels);
}

TEST(AutoplayTest, TheBotWinsTheFirstLevelAndSaysSo) {
    GameTestWorld w;
    Played p;
    Play(w, p, 1);
    ASSERT_TRUE(w.World().QuitRequested()) << "the bot stops after the levels it was asked to play";
    ASSERT_EQ(p.report->lines.size(), 1u);
    const std::regex line(R"(level 1 "First Beads": won, [1-9][0-9]* beads, [0-9]+\.[0-9] s)");
    EXPECT_TRUE(std::regex_match(p.report->lines[0], line)) << p.report->lines[0];
    EXPECT_EQ(p.out.str(), p.report->lines[0] + "\n");
    EXPECT_TRUE(p.report->AllWon());
    EXPECT_TRUE(w.Log().Contains("run finished", LogLevel::Info));
}

TEST(AutoplayTest, TheBotStartsAtTheLevelAskedForAndLeavesTheProgressAlone) {
    GameTestWorld w;
    Preferences::SetInt("HCLevel", 7);
    Played p;
    std::string error;
    Play(w, p, 1, 2, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(p.report->lines.size(), 1u);
    EXPECT_EQ(p.report->lines[0].rfind("level 2 \"Side Step\": won, ", 0), 0u) << p.report->lines[0];
    EXPECT_EQ(Preferences::GetInt("HCLevel"), 7);
    EXPECT_TRUE(w.Log().Contains("control mode: horizontal", LogLevel::Info))
        << "it swerved round the barriers";
}

TEST(AutoplayTest, ALevelNotEndedInTimeCountsAsFailedAndEndsTheRun) {
    GameTestWorld w;
    w.LoadStartup();
    Played p;
    AutoplayBot::Settings s;
    s.levels = 3;
    s.out = &p.out;
    s.levelTimeout = 2.0;  // far too short for the first level
    AutoplayBot::Create(w.World(), s, p.report);
    ASSERT_TRUE(w.StepUntil([&] { return w.World().QuitRequested(); }, 20));
    ASSERT_EQ(p.report->lines.size(), 1u) << "it stops: a level that does not end is not played on";
    EXPECT_EQ(p.report->lines[0].rfind("level 1 \"First Beads\": failed, ", 0), 0u) << p.report->lines[0];
    EXPECT_FALSE(p.report->AllWon()) << "so the run's exit code is not 0";
}

TEST(AutoplayTest, AGameThatNeverShowsALevelEndsTheRunAsFailed) {
    // Nothing loaded: no GameManager ever comes (as when the game scene fails to load).
    GameTestWorld w;
    Played p;
    AutoplayBot::Settings s;
    s.levels = 2;
    s.out = &p.out;
    s.startTimeout = 2.0;
    AutoplayBot::Create(w.World(), s, p.report);
    ASSERT_TRUE(w.StepUntil([&] { return w.World().QuitRequested(); }, 10));
    w.StepSeconds(0.5);
    ASSERT_EQ(p.report->lines.size(), 1u) << "said once, though frames go on until the world quits";
    EXPECT_EQ(p.report->lines[0].rfind("no level to play: the game scene has not started after 2.", 0), 0u)
        << p.report->lines[0];
    EXPECT_FALSE(p.report->AllWon()) << "so the run's exit code is not 0";
}

TEST(AutoplayTest, ALevelPastTheListIsAnError) {
    GameTestWorld w;
    w.LoadStartup();
    std::string error;
    LevelStart::Install(w.World(), 13, [&error](const std::string& m) { error = m; });
    w.StepSeconds(0.5);
    EXPECT_EQ(error, "--level 13: the game has 12 levels");
}

}  // namespace
