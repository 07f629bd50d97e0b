// The app's command line: good ones parsed, bad ones explained, every option in the usage text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/app/AppOptions.h"

using namespace Engine;

namespace {

// Parses argument lists directly, without starting the app. The two table tests work alike: each
// row is joined into a trace label and handed to Parse with a new AppOptions and an empty error
// text. For good rows the resulting fields are compared one by one; for bad rows a fragment of the
// error text is looked up and the options must be unchanged. The last test searches the usage text
// for the option names.
TEST(AppOptionsTest, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        long frames;
        std::string dataDir, input, record;
        bool help;
        // Rows are filled by position, so these defaults let a short row stop after help, while a
        // row that checks fps has to spell out fpsOverlay and scene too. For frames and fps, -1 is
        // what Parse leaves when the option is absent, which keeps it apart from a given 0.
        bool fpsOverlay = false;
        std::string scene = "";
        int fps = -1;
    };
    // Values come both as a separate argument and after an equals sign. A separate value is taken
    // as it stands even when it looks like an option: "--data-dir --odd-but-a-folder" gives that
    // folder name, not an unknown option.
    std::vector<Case> cases = {
        {{}, false, -1, "", "", "", false},
        {{"--fps-overlay", "--headless"}, true, -1, "", "", "", false, true},
        {{"--headless"}, true, -1, "", "", "", false},
        {{"--headless", "--frames", "120"}, true, 120, "", "", "", false},
        {{"--frames=0"}, false, 0, "", "", "", false},
        {{"--data-dir", "/tmp/prefs", "--input", "a.rec"}, false, -1, "/tmp/prefs", "a.rec", "", false},
        {{"--record=b.rec", "--input=a.rec"}, false, -1, "", "a.rec", "b.rec", false},
        {{"--help"}, false, -1, "", "", "", true},
        {{"--data-dir", "--odd-but-a-folder"}, false, -1, "--odd-but-a-folder", "", "", false},
        {{"--scene", "characters"}, false, -1, "", "", "", false, false, "characters"},
        {{"--headless", "--scene=characters", "--frames", "3"},
         true,
         3,
         "",
         "",
         "",
         false,
         false,
         "characters"},
        {{"--fps", "0"}, false, -1, "", "", "", false, false, "", 0},
        {{"--fps=144", "--fps-overlay"}, false, -1, "", "", "", false, true, "", 144},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        AppOptions o;
        std::string error;
        // ASSERT ends the whole test at the first refused row, so the fields of a failed parse are
        // not compared.
        ASSERT_TRUE(AppOptions::Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.dataDir, c.dataDir);
        EXPECT_EQ(o.inputFile, c.input);
        EXPECT_EQ(o.recordFile, c.record);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.fpsOverlay, c.fpsOverlay);
        EXPECT_EQ(o.scene, c.scene);
        EXPECT_EQ(o.fps, c.fps);
    }
}

TEST(AppOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // An existing recording named two ways.
    std::filesystem::path rec =
        std::filesystem::temp_directory_path() / ("app-options-" + TestBuild::ProcessTag() + ".rec");
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // Parse sees its name.
    std::ofstream(rec) << "beadrunner-input 1\n";
    // The extra "." gives a different text for the same file, such as /tmp/x.rec and /tmp/./x.rec,
    // so comparing the two strings alone would not find the clash. The "s.rec" row asks the same
    // of a file this test does not create.
    std::string recAgain = (rec.parent_path() / "." / rec.filename()).string();
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each row gives only a fragment of the message, so the wording around it may change. The long
    // run of nines must be refused instead of wrapping to some number, 1001 is one past the top
    // rate, and a --help later on the line does not excuse an unknown option before it.
    std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"level1"}, "unexpected argument \"level1\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "\"ten\" is not a frame count"},
        {{"--frames", "-5"}, "\"-5\" is not a frame count"},
        {{"--frames", "12x"}, "\"12x\" is not a frame count"},
        {{"--frames", "99999999999999999999999"}, "is not a frame count"},
        {{"--frames="}, "--frames needs a value, not an empty one"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fps-overlay=1"}, "--fps-overlay takes no value"},
        {{"--fps-overlay", "--fps-overlay"}, "--fps-overlay is given twice"},
        {{"--input"}, "--input needs a value"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--input", "s.rec", "--record", "./s.rec"}, "name the same file"},
        {{"--input", rec.string(), "--record", recAgain}, "name the same file"},
        {{"--headless", "--bogus", "--help"}, "unknown option \"--bogus\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs a value, not an empty one"},
        {{"--scene", "a", "--scene", "b"}, "--scene is given twice"},
        {{"--fps", "-1"}, "\"-1\" is not a frame rate"},
        {{"--fps", "60.5"}, "\"60.5\" is not a frame rate"},
        {{"--fps", "1001"}, "from 0, uncapped, to 1000"},
        {{"--fps", "30", "--headless"}, "--fps paces the window: it cannot go with --headless"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        AppOptions o;
        // 77 differs from the default -1 and from the counts in the rows. With "--frames 1
        // --frames 2", a parser that stored the 1 before it met the repeat would fail the check
        // below.
        o.frames = 77;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(o.frames, 77) << "a refused command line leaves the options alone";
    }
    std::filesystem::remove(rec);
}

TEST(AppOptionsTest, UsageNamesEveryOption) {
    std::string usage = AppOptions::Usage();
    // "--fps N" is searched with its value name because a bare "--fps" would already be found
    // inside "--fps-overlay".
    for (const char* option : {"--headless", "--frames", "--data-dir", "--input", "--record", "--fps-overlay",
                               "--scene", "--fps N", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
