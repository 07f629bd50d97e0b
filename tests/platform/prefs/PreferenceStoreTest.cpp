// The preference store: values survive restarts, defaults, deletes, unusable files set aside or left
// alone, atomic flushes, and two stores on one folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "BuildKind.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Runs a PreferenceStore on a real folder and checks what ends up in memory, in the log and on
// disk. A typical test opens a store, sets values, calls Flush, lets the store go and opens
// another to see what was kept. A persistent store holds its folder for as long as it lives, so
// the first must be gone before a second can save there. With false as the second constructor
// argument, a store neither reads nor writes the file. Several tests fork, because a crash,
// another user or a second copy needs a process of its own.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Process tag and test name together keep parallel runs out of each other's folder, and the
    // removal clears what a broken-off run with the same name left behind.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + TestBuild::ProcessTag() + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Must be the name the store uses itself, since the tests put files in its way here.
    std::string File() const { return (dir / "prefs.json").string(); }
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a store opens it.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    // Finds the files that the store has renamed on rejecting them, by the mark in their names;
    // their order is not fixed.
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }
    fs::path dir;
};

// The inner block destroys the first store and so frees the folder before the second one opens it.
TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    {
        PreferenceStore s(dir.string(), true);
        s.SetInt("HCLevel", 7);
        s.SetFloat("volume", 0.25f);
        // Kept as a string because a number this long does not fit a 32-bit int.
        s.SetString("LAST_QUIT_TIME", "638400000000000000");
        s.SetString("empty", "");
        EXPECT_TRUE(s.Flush());
    }
    PreferenceStore again(dir.string(), true);
    EXPECT_EQ(again.GetInt("HCLevel"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("LAST_QUIT_TIME"), "638400000000000000");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.Count(), 4u);
}

// Another process writes, flushes and exits; this one reads what it left.
TEST_F(PreferenceStoreTest, ValuesSurviveTheEndOfTheWritingProcess) {
    BR_SKIP_ON_WEB("it starts no processes of its own");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child has to leave through _exit, or it would return into GoogleTest and run the
    // remaining tests a second time. Its exit status carries the result of Flush to the parent.
    if (pid == 0) {
        Log::SetConsoleEnabled(false);
        PreferenceStore s(dir.string(), true);
        s.SetInt("HCLevel", 3);
        s.SetString("LANGUAGE_NAME", "Türkçe");
        ::_exit(s.Flush() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WIFEXITED comes first, since the exit status means nothing if a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    PreferenceStore s(dir.string(), true);
    EXPECT_EQ(s.GetInt("HCLevel"), 3);
    EXPECT_EQ(s.GetString("LANGUAGE_NAME"), "Türkçe");
}

// The store goes out of scope without Flush, and its destructor must not save on its own.
TEST_F(PreferenceStoreTest, UnflushedWritesAreReadBackButNotSaved) {
    {
        PreferenceStore s(dir.string(), true);
        s.SetInt("a", 1);
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_TRUE(s.HasUnflushedChanges());
    }
    PreferenceStore again(dir.string(), true);
    EXPECT_FALSE(again.HasKey("a"));
}

// Types are not converted: the int 3 under "n" is neither a string nor a float, so both getters
// return the default they were given.
TEST_F(PreferenceStoreTest, AbsentAndMistypedKeysGiveTheDefault) {
    PreferenceStore s(dir.string(), false);
    s.SetString("name", "x");
    s.SetInt("n", 3);
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 5), 5);
    EXPECT_EQ(s.GetInt("name", -1), -1);
    EXPECT_EQ(s.GetString("n", "d"), "d");
    EXPECT_EQ(s.GetFloat("n", 2.5f), 2.5f);
}

// Deletions, like sets, reach the file only through Flush.
TEST_F(PreferenceStoreTest, DeleteAndDeleteAllPersist) {
    {
        PreferenceStore s(dir.string(), true);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.Flush();
        s.DeleteKey("a");
        s.Flush();
    }
    {
        PreferenceStore s(dir.string(), true);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("b"), 2);
        s.DeleteAll();
        s.Flush();
    }
    PreferenceStore s(dir.string(), true);
    EXPECT_EQ(s.Count(), 0u);
}

TEST_F(PreferenceStoreTest, UnusableFilesAreSetAsideAndReported) {
    // Some are not JSON at all, some have the wrong shape or value type, and the others hold
    // numbers out of range. 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits.
    const char* cases[] = {"{ not json",
                           "[1, 2, 3]",
                           "{\"a\": true}",
                           "{\"a\": null}",
                           "\xff\xfe garbage",
                           "{\"a\": 55555554e003362505}",
                           "{\"a\": 18446744073709551615}",  // not -1
                           "{\"a\": 4294967296}",
                           "{\"a\": 1e300}"};  // beyond a float
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Removes what the previous case set aside, so that the count of one below belongs to this
        // case.
        for (auto& p : Aside())
            fs::remove(p);
        Write(text);
        // Must exist before the store, because the warning comes from its constructor.
        LogCapture log;
        PreferenceStore s(dir.string(), true);
        // One unusable value is enough to reject the whole file; no part of it is taken over.
        EXPECT_EQ(s.Count(), 0u);
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, text);  // nothing of the old file is lost
        EXPECT_TRUE(log.Contains("moved aside", LogLevel::Warning));
        // The old file was moved and not copied, so its name is free for the next flush.
        EXPECT_FALSE(fs::exists(File()));
        // The store works and saves afresh.
        s.SetInt("x", 1);
        EXPECT_TRUE(s.Flush());
        // The store s still holds the folder, so this second one cannot save, but it does read
        // what is saved.
        EXPECT_EQ(PreferenceStore(dir.string(), true).GetInt("x"), 1);
        fs::remove(File());
    }
}

// A file that does not parse is set aside with where it goes wrong.
TEST_F(PreferenceStoreTest, ParseErrorsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{ not json", "line 1, column 4"},  // the parser stops at the "o" of "not"
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column 11"},
        {"{\"a\": 1}\n\n  x", "line 3, column 3"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        LogCapture log;
        PreferenceStore s(dir.string(), true);
        EXPECT_TRUE(log.Contains(std::string("not valid JSON (") + c.says, LogLevel::Warning));
        // Clears the rejected file so that each case starts from the same folder.
        for (auto& p : Aside())
            fs::remove(p);
    }
}

// Only a regular file is read: a named pipe must not hang the start, and none of these is taken
// for bad JSON, moved aside or written over.
TEST_F(PreferenceStoreTest, WhatIsNotAFileIsLeftAloneAndTheStoreRunsInMemory) {
    // Each case puts something other than a regular file where the store expects its own, and
    // names the wording the log should use for it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* says;
        // What the path itself must still be afterwards; for the last two cases that is the link
        // and not its target.
        fs::file_type type;
    };
    // The device is reached through a link, so the store's message describes the target, while the
    // link that loops to itself has no target to examine.
    std::vector<Case> cases = {
        {"folder", [](const std::string& f) { fs::create_directory(f); }, "is a folder",
         fs::file_type::directory},
        {"named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is a named pipe", fs::file_type::fifo},
        {"device", [](const std::string& f) { fs::create_symlink("/dev/null", f); }, "is a device",
         fs::file_type::symlink},
        {"link to itself", [](const std::string& f) { fs::create_symlink(f, f); }, "cannot be checked",
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Node's file layer, under the web build's tests, reports a pipe as a plain file.
        if (TestBuild::kWebBuild && c.type == fs::file_type::fifo) continue;
        c.make(File());
        LogCapture log;
        {
            PreferenceStore s(dir.string(), true);
            EXPECT_TRUE(log.Contains(std::string("prefs.json ") + c.says, LogLevel::Error));
            EXPECT_TRUE(log.Contains("left as it is, and preferences stay in memory", LogLevel::Error));
            // This message would mean that the store had tried to read and parse the thing.
            EXPECT_FALSE(log.Contains("not valid JSON"));
            EXPECT_FALSE(s.IsPersistent());
            s.SetInt("HCLevel", 3);
            // A store that runs in memory reports success although nothing is written; false is
            // for a save that was meant to happen and failed.
            EXPECT_TRUE(s.Flush());
            EXPECT_EQ(s.GetInt("HCLevel"), 3);
        }
        // symlink_status does not follow links, so a link that had been replaced by a regular file
        // would show up here.
        EXPECT_EQ(fs::symlink_status(File()).type(), c.type) << "left where it was";
        EXPECT_TRUE(Aside().empty());
        fs::remove_all(File());
    }
}

// A file that exists but cannot be opened is reported as such, kept, and never written over.
TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsKeptAndNeverWrittenOver) {
    BR_SKIP_ON_WEB("it starts no processes of its own");
    Write("{\"HCLevel\": 7}");
    // Taking away every permission makes opening fail for an ordinary user, while the file can
    // still be seen in its folder.
    fs::permissions(File(), fs::perms::none);
    // Gives a bool instead of using EXPECT, because it may run in a forked child, whose failed
    // expectations would not reach the parent's results.
    auto check = [&]() -> bool {
        LogCapture log;
        PreferenceStore s(dir.string(), true);
        s.SetInt("HCLevel", 1);
        s.Flush();
        return log.Contains("prefs.json cannot be opened (Permission denied)", LogLevel::Error) &&
               !s.IsPersistent() && Aside().empty();
    };
    bool ok;
    // The superuser is not bound by permission bits, so the file would open normally and the case
    // would not arise.
    if (::geteuid() != 0) {
        ok = check();
    } else {
        // The superuser opens anything: look as an ordinary user, from a process of its own.
        fs::permissions(dir, fs::perms::all);
        // Giving up the superuser's rights cannot be undone, so a child does it and the parent
        // keeps its own.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The group is changed before the user, because setgid needs the rights that setuid gives
        // away. If either fails, check() does not run and the exit status is 1.
        if (pid == 0) {
            Log::SetConsoleEnabled(false);
            ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && check() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_TRUE(ok);
    // Reading is allowed again so that the content can be compared; the 1 set in check() must not
    // have reached it.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    std::ifstream in(File());
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "{\"HCLevel\": 7}");
}

// Two stores on one folder, as two copies of the game: the second saves nothing and says so, the
// first's in-flight temporary file is left alone, and its flushes go on saving.
TEST_F(PreferenceStoreTest, TwoStoresOnOneFolderNeverUndoEachOther) {
    BR_SKIP_ON_WEB("it starts no processes of its own");
    {
        // Holds the folder until the end of this block, through everything the second store does.
        PreferenceStore first(dir.string(), true);
        first.SetInt("HCLevel", 2);
        ASSERT_TRUE(first.Flush());
        // Named like a flush's temporary file. Clearing it belongs to the store that holds the
        // folder, so the second must leave it.
        const std::string inFlight = File() + ".tmp-999999-1";  // another copy's flush, under way
        std::ofstream(inFlight) << "{}";

        LogCapture log;
        // The hold counts between two stores in one process too, not only between processes.
        PreferenceStore second(dir.string(), true);
        EXPECT_TRUE(second.InUseElsewhere());
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_TRUE(log.Contains("in use by another running copy of the game", LogLevel::Warning));
        EXPECT_EQ(second.GetInt("HCLevel"), 2) << "it starts from what is saved";
        EXPECT_TRUE(fs::exists(inFlight));
        second.SetInt("HCLevel", 9);
        // True although the 9 goes nowhere, because this store only keeps its values in memory.
        EXPECT_TRUE(second.Flush());
        // Opened with false, the store does not look at the file, so it gives the default 0 and
        // not the saved 2.
        EXPECT_EQ(PreferenceStore(dir.string(), false).GetInt("HCLevel"), 0);
        first.SetString("name", "Ada");
        EXPECT_TRUE(first.Flush());
        fs::remove(inFlight);
    }
    PreferenceStore again(dir.string(), true);
    EXPECT_FALSE(again.InUseElsewhere()) << "the lock went with the first store";
    EXPECT_TRUE(again.IsPersistent());
    // Had the second store's flush reached the file, this would be 9.
    EXPECT_EQ(again.GetInt("HCLevel"), 2);
    EXPECT_EQ(again.GetString("name"), "Ada");

    // A copy in another process holds the lock the same way, and its leftovers are cleared only by
    // the store that holds it.
    int ready[2], done[2];
    // One pipe brings the child's answer to the parent; the other keeps the child, and so its
    // store, alive until the parent has looked at the folder.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const std::string stale = File() + ".tmp-1-1";
    // Created after the store named again was opened, so the clearing done on opening has already
    // passed and only the child's store could remove the file.
    std::ofstream(stale) << "{";
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Log::SetConsoleEnabled(false);
        char c = 0;
        // The parent's store is still open at this point, so the child should find the folder
        // taken and answer "n".
        PreferenceStore other(dir.string(), true);
        (void)!::write(ready[1], other.InUseElsewhere() ? "n" : "y", 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has opened its store, so the checks below cannot come too early.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'n') << "this process's store holds the folder";
    EXPECT_TRUE(fs::exists(stale));
    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// Opening the store is enough to clear them; no flush is needed. Both forms of the name go, with
// one number or two after ".tmp-", while a file with another ending stays.
TEST_F(PreferenceStoreTest, LeftoversOfFlushesCutShortAreClearedByTheStoreThatHoldsTheFolder) {
    const std::string stale = File() + ".tmp-12345-7", old = File() + ".tmp-12345",
                      unrelated = File() + ".bak";
    for (const std::string& f : {stale, old, unrelated})
        std::ofstream(f) << "{";
    PreferenceStore s(dir.string(), true);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(unrelated));
}

// A data folder that is a file: said at once, and every flush that cannot save says so too.
TEST_F(PreferenceStoreTest, AFolderThatIsAFileIsReportedAndFlushesFail) {
    // The path handed to the store names a regular file, so no preference file can be made below
    // it.
    std::string folder = (dir / "data").string();
    std::ofstream(folder) << "not a folder";
    LogCapture log;
    PreferenceStore s(folder, true);
    EXPECT_TRUE(log.Contains(folder + " is a file, not a folder", LogLevel::Error));
    s.SetInt("HCLevel", 2);
    // False, unlike the store that keeps to memory after finding something odd at its path: here a
    // save was due and did not happen.
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(s.GetInt("HCLevel"), 2) << "the value stays in memory";
    std::ifstream in(folder);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "not a folder");
}

// What the JSON file cannot hold is refused when set, so that the next flush still writes a file
// that reads back whole.
TEST_F(PreferenceStoreTest, ValuesTheFileCannotHoldAreRefusedAndTheRestIsSaved) {
    // The set function tries one value that must be refused, and says is a piece of the expected
    // error.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> set;
        std::string says;
    };
    std::vector<Case> cases = {
        {"NaN", [](PreferenceStore& s) { s.SetFloat("volume", NAN); }, "not a finite number"},
        {"infinity", [](PreferenceStore& s) { s.SetFloat("volume", -INFINITY); }, "not a finite number"},
        {"string not UTF-8", [](PreferenceStore& s) { s.SetString("name", "caf\xe9!"); }, "UTF-8"},
        {"key not UTF-8",
         [](PreferenceStore& s) {
             // The key is split in two because a hex escape takes in every hex digit that follows:
             // the "e" of "el" would otherwise become part of the escape.
             s.SetInt(
                 "lev\xff"
                 "el",
                 3);
         },
         "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, values saved by the previous case could hide a failure in this one.
        fs::remove(File());
        {
            PreferenceStore s(dir.string(), true);
            // Good values go in first under the keys that the bad ones use, so the reload shows
            // that a refused set leaves the old value in place.
            s.SetFloat("volume", 0.5f);
            s.SetString("name", "Ada");
            LogCapture log;
            c.set(s);
            EXPECT_TRUE(log.Contains(c.says, LogLevel::Error));
            s.SetInt("HCLevel", 4);
            EXPECT_TRUE(s.Flush());
        }
        LogCapture log;
        PreferenceStore again(dir.string(), true);
        EXPECT_TRUE(Aside().empty());
        EXPECT_EQ(again.GetInt("HCLevel"), 4);
        EXPECT_EQ(again.GetFloat("volume"), 0.5f);
        EXPECT_EQ(again.GetString("name"), "Ada");
        // Volume, name and HCLevel: the refused key was not added.
        EXPECT_EQ(again.Count(), 3u);
    }
}

// A process killed at any moment while it flushes leaves the old file or the new one, never a
// broken one.
TEST_F(PreferenceStoreTest, KilledWhileFlushingLeavesAWholeFile) {
    BR_SKIP_ON_WEB("it starts no processes of its own");
    // A fixed seed gives the same series of delays on each run.
    std::mt19937 rng(1234);
    {
        // Leaves a whole file to begin with, so even a child killed before its first flush ends
        // has something readable to leave.
        PreferenceStore s(dir.string(), true);
        s.SetInt("counter", 0);
        s.SetString("pad", std::string(20000, 'p'));  // makes each write take a little while
        s.Flush();
    }
    for (int round = 0; round < 12; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::SetConsoleEnabled(false);
            PreferenceStore s(dir.string(), true);
            // The loop has no end, so the child never gets back into GoogleTest; only the signal
            // from the parent stops it.
            for (int i = 1;; ++i) {
                s.SetInt("counter", i);
                // The length varies from 20000 to 20099, so writing over the file in place could
                // leave the tail of a longer text behind a shorter one.
                s.SetString("pad", std::string(20000 + i % 100, char('a' + i % 26)));
                s.Flush();
            }
        }
        // Waits 200 to 20199 microseconds, so that the kills fall at different points of opening
        // and flushing.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Read only after waitpid, when the child is certainly gone and can change nothing more.
        std::ifstream in(File(), std::ios::binary);
        ASSERT_TRUE(in) << "round " << round;
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // With exceptions switched off, a broken text gives a discarded value, so the failure can
        // name its round.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "round " << round << ": broken file";
        ASSERT_TRUE(doc["counter"].is_number_integer());
        // The parent opens no store in these rounds, so a file set aside would mean that a child
        // had found a broken one on starting.
        ASSERT_TRUE(Aside().empty());
    }
}

}  // namespace
