// The game's own command-line options.

#include <gtest/gtest.h>

#include "game/GameOptions.h"

namespace {

// Feeds argument lists to GameOptions::Parse and checks both outcomes. On success the game's own
// options fill the struct, and the others go to rest in their order, even an unknown one such as
// --x. A value may be a word of its own or follow an equals sign. On failure Parse returns false,
// and the error opens with the option concerned.
TEST(GameOptionsTest, TheGamesOptionsAreTakenOutAndTheRestKeptInOrder) {
    GameOptions o;
    std::vector<std::string> rest;
    std::string error;
    ASSERT_TRUE(GameOptions::Parse(
        {"--headless", "--autoplay", "--levels", "3", "--frames=10", "--level=2", "--x"}, o, rest, error))
        << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.level, 2);
    EXPECT_FALSE(o.sandbox);
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames=10", "--x"}));
}

TEST(GameOptionsTest, WrongValuesAreRefusedNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--autoplay", "--levels"}, "--levels needs a number"},
        {{"--autoplay", "--levels", "0"}, "--levels 0: expected a whole number from 1 up"},
        {{"--autoplay", "--levels=-2"}, "--levels -2: expected a whole number from 1 up"},
        {{"--level", "two"}, "--level two: expected a whole number from 1 up"},
        {{"--level", "3x"}, "--level 3x: expected a whole number from 1 up"},
        {{"--level", "99999999999"}, "--level 99999999999: expected a whole number from 1 up"},
        {{"--levels", "2"}, "--levels counts the levels the bot plays: it needs --autoplay"},
        {{"--autoplay", "--autoplay"}, "--autoplay is given twice"},
        {{"--level", "1", "--level", "2"}, "--level is given twice"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--sandbox", "--autoplay"}, "--sandbox runs the engine's sandbox scene"},
    };
    for (const auto& c : cases) {
        GameOptions o;
        std::vector<std::string> rest;
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, o, rest, error)) << c.error;
        // Only the start of the message is compared: rfind with position 0 gives 0 if the error
        // begins with the text and npos if not, so more words may follow.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
