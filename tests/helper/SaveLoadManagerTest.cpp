// The kit's saved settings: every key and value form, which operations flush the store, the default
// language, offline time, collected gold, and stored values that are not of their form.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HelperTestWorld.h"
#include "base/ArgumentNullException.h"
#include "base/ArithmeticException.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "base/FormatException.h"
#include "helper/SaveLoadManager.h"
#include "helper/idle/HugeNumber.h"
#include "numerics/BigRational.h"
#include "platform/data/Reflector.h"
#include "platform/system/SystemInfo.h"

namespace {

using Bramble::Helper::SaveLoadManager;
using Bramble::Helper::Idle::HugeNumber;
using Engine::SystemInfo;
using Engine::SystemLanguage;
using HelperTesting::HelperTestWorld;
using Thistle::Numerics::BigRational;

// These tests drive the saved settings against a preference store held by a test world, with the
// clock and the device language pinned so that results are exact. A test calls the manager, then
// looks at the store itself: the key, the type and text of the value, and whether a change still
// waits to be flushed. Ticks are a ten-millionth of a second, so this instant is 63,840,000,000
// seconds after tick zero. Several tests flush the store first, because the unflushed flag only
// tells something about a call if it was clear before that call.
constexpr std::int64_t kNoon = 638'400'000'000'000'000;  // some day in 2024, in ticks

// The smallest document a game could save. The name given to the reflector becomes the JSON key,
// so a stage of 3 is stored as {"stage":3}.
struct Progress {
    using SerializableMark = Progress;
    void Fields(Engine::Reflector& r) { r.Field("stage", stage); }
    int stage = 0;
};

// Gives each test the manager, a store and fixed surroundings. The manager is a single shared
// instance, so a test gets its clean start from the world and the overrides rather than from a new
// manager.
class SaveLoadManagerTest : public ::testing::Test {
protected:
    // Both overrides are needed before the first call: saving and offline time read the clock, and
    // the first language question reads the device language.
    void SetUp() override {
        SystemInfo::SetLocalTicksOverride(kNoon);
        SystemInfo::SetLanguageOverride(SystemLanguage::English);
    }
    // The overrides belong to SystemInfo and not to the fixture, so they would carry over into
    // later tests if they were left in place.
    void TearDown() override {
        SystemInfo::SetLocalTicksOverride(std::nullopt);
        SystemInfo::SetLanguageOverride(std::nullopt);
    }

    SaveLoadManager& manager = SaveLoadManager::Instance();
    HelperTestWorld world{true};
};

// What a store looks like from the outside, for checks that nothing changed.
struct Snapshot {
    // One text per key, in the order Take lists them: the key, whether it is present, and its
    // value read both as text and as an integer.
    std::vector<std::string> entries;
    size_t count = 0;
    // Part of the comparison, so even rewriting the same value counts as a change when the store
    // was flushed before the snapshot.
    bool unflushed = false;
    bool operator==(const Snapshot&) const = default;
};

// Reads the seven keys the manager names, each as text and as an integer, so a value that only
// changed its type is likely to show too. The count covers keys outside the list. It only reads,
// so it can be taken twice around a call.
Snapshot Take(Engine::PreferenceStore& store) {
    Snapshot s;
    for (std::string_view key : {SaveLoadManager::SAVED_DATA, SaveLoadManager::LAST_QUIT_TIME,
                                 SaveLoadManager::COLLECTED_OFFLINE_GOLD, SaveLoadManager::TUTORIAL,
                                 SaveLoadManager::SFX, SaveLoadManager::MUSIC, SaveLoadManager::LANGUAGE}) {
        s.entries.push_back(std::string(key) + (store.HasKey(key) ? "=" : " absent") + store.GetString(key) +
                            "/" + std::to_string(store.GetInt(key)));
    }
    s.count = store.Count();
    s.unflushed = store.HasUnflushedChanges();
    return s;
}

}  // namespace

TEST_F(SaveLoadManagerTest, AFreshInstallationReadsAsNothingDone) {
    EXPECT_EQ(&SaveLoadManager::Instance(), &manager);
    manager.Init();
    EXPECT_FALSE(manager.IsTutorialFinished());
    EXPECT_FALSE(manager.GetMusicMute());
    EXPECT_FALSE(manager.GetSFXMute());
    // With no quit time stored the answer is zero, not the time since tick zero.
    EXPECT_EQ(manager.GetOfflineSeconds(), 0.0);
    EXPECT_EQ(world.Preferences().Count(), 0u);  // reading writes nothing ...
    // Has to come after the count above, because asking for gold that was never stored writes "0"
    // and would make the count 1.
    EXPECT_TRUE(manager.GetCollectedOfflineGold().IsZero());
    EXPECT_EQ(world.Preferences().GetString("COLLECTED_OFFLINE_GOLD"), "0");  // ... except the gold's reset
    EXPECT_TRUE(world.Preferences().HasUnflushedChanges());
}

// Each write: the key and value it leaves, and whether the store was flushed right away.
TEST_F(SaveLoadManagerTest, EachWriteStoresItsValueAndFlushesWhenItShould) {
    // One row of the table. A row sets either the integer or the text, and only the one that is
    // set is compared.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string_view key;
        std::optional<int> integer;       // the stored integer, or
        std::optional<std::string> text;  // the stored text (nullopt and no integer: deleted)
        bool flushes;
    };
    const std::string ticks = std::to_string(kNoon);
    // SaveGame has two rows because it writes two keys and a row checks one. GetLanguage is listed
    // among the writes because the first question stores its answer, 0 for the English device. The
    // gold 12.3456 is stored as "12.345": digits after the third place are cut off, since rounding
    // would give "12.346". The resets differ as well: the tutorial's flushes, the gold's does not.
    const std::vector<Case> cases = {
        {"FinishTutorial", [&] { manager.FinishTutorial(); }, "TUTORIAL", 1, {}, true},
        {"ResetTutorial", [&] { manager.ResetTutorial(); }, "TUTORIAL", 0, {}, true},
        {"SetLanguage", [&] { manager.SetLanguage(1); }, "LANGUAGE", 1, {}, true},
        {"SetMusicMute(true)", [&] { manager.SetMusicMute(true); }, "MUSIC", 1, {}, true},
        {"SetMusicMute(false)", [&] { manager.SetMusicMute(false); }, "MUSIC", 0, {}, true},
        {"SetSFXMute(true)", [&] { manager.SetSFXMute(true); }, "SFX", 1, {}, true},
        {"SetSFXMute(false)", [&] { manager.SetSFXMute(false); }, "SFX", 0, {}, true},
        {"GetLanguage", [&] { (void)manager.GetLanguage(); }, "LANGUAGE", 0, {}, true},
        {"SetCollectedOfflineGold",
         [&] { manager.SetCollectedOfflineGold(HugeNumber(12.3456f)); },
         "COLLECTED_OFFLINE_GOLD",
         {},
         "12.345",
         true},
        {"ResetCollectedOfflineGold",
         [&] { manager.ResetCollectedOfflineGold(); },
         "COLLECTED_OFFLINE_GOLD",
         {},
         "0",
         false},
        {"SaveGame (document)",
         [&] { manager.SaveGame(Progress{3}); },
         "SAVED_DATA",
         {},
         R"({"stage":3})",
         false},
        {"SaveGame (time)", [&] { manager.SaveGame(Progress{3}); }, "LAST_QUIT_TIME", {}, ticks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PreferenceStore& store = world.Preferences();
        // Each row starts from an empty, flushed store. Otherwise a key left by an earlier row
        // could satisfy the check, and an earlier unflushed write would hide what this one does.
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
        c.run();
        ASSERT_TRUE(store.HasKey(c.key));
        if (c.integer) {
            // The fallback -99 is no row's expected value, so a value that cannot be read as an
            // integer does not pass by accident.
            EXPECT_EQ(store.GetInt(c.key, -99), *c.integer);
        }
        if (c.text) {
            EXPECT_EQ(store.GetString(c.key, "?"), *c.text);
        }
        EXPECT_EQ(store.HasUnflushedChanges(), !c.flushes);
    }
}

TEST_F(SaveLoadManagerTest, DeletingTheSaveKeepsTheTimeAndDoesNotFlush) {
    manager.SaveGame(Progress{1});
    ASSERT_TRUE(world.Preferences().Flush());
    // The clock moves on after the save, so a deletion that also stored a new quit time would give
    // 0 seconds below instead of 30.
    SystemInfo::SetLocalTicksOverride(kNoon + 30 * SystemInfo::TicksPerSecond);
    manager.DeleteSavedGame();
    EXPECT_FALSE(world.Preferences().HasKey("SAVED_DATA"));
    EXPECT_TRUE(world.Preferences().HasUnflushedChanges());
    EXPECT_DOUBLE_EQ(manager.GetOfflineSeconds(), 30.0);
    // Clears the flag left by the first deletion, so that the second one can be seen to write
    // nothing.
    ASSERT_TRUE(world.Preferences().Flush());
    manager.DeleteSavedGame();  // no save: nothing at all happens
    EXPECT_FALSE(world.Preferences().HasUnflushedChanges());
    EXPECT_DOUBLE_EQ(manager.GetOfflineSeconds(), 30.0);
}

TEST_F(SaveLoadManagerTest, OnlyTheValueOneReadsAsTrue) {
    Engine::PreferenceStore& store = world.Preferences();
    for (std::string_view key : {"TUTORIAL", "MUSIC", "SFX"}) {
        SCOPED_TRACE(key);
        // Picks the getter that belongs to the key, so the three settings go through the same
        // checks.
        auto read = [&] {
            return key == "TUTORIAL" ? manager.IsTutorialFinished()
                   : key == "MUSIC"  ? manager.GetMusicMute()
                                     : manager.GetSFXMute();
        };
        // A test for "not zero" would take 2 and -1 as true; the getters compare with 1 exactly.
        for (int v : {2, -1, 0}) {
            store.SetInt(key, v);
            EXPECT_FALSE(read()) << v;
        }
        store.SetString(key, "1");  // text, not the integer
        EXPECT_FALSE(read());
        // Writing the integer replaces the text under the same key, type included.
        store.SetInt(key, 1);
        EXPECT_TRUE(read());
    }
}

TEST_F(SaveLoadManagerTest, TheFirstLanguageComesFromTheDeviceAndThenStays) {
    SystemInfo::SetLanguageOverride(SystemLanguage::Turkish);
    EXPECT_EQ(manager.GetLanguage(), 1);
    EXPECT_EQ(world.Preferences().GetInt("LANGUAGE", -1), 1);
    // The language chosen from the device was flushed together with being stored, so it does not
    // depend on a clean quit.
    EXPECT_FALSE(world.Preferences().HasUnflushedChanges());
    manager.SetLanguage(0);
    world.Restart();
    // The device is still Turkish here, so an answer worked out afresh would be 1. Getting 0 shows
    // that the stored choice wins.
    EXPECT_EQ(manager.GetLanguage(), 0);  // a later run
    SystemInfo::SetLanguageOverride(SystemLanguage::German);
    manager.CheckForLanguage();
    EXPECT_EQ(manager.GetLanguage(), 0);
    EXPECT_FALSE(world.Preferences().HasUnflushedChanges());

    // With the key gone the next question asks the device again and stores 0 for German. The
    // Turkish device after it then changes nothing, because a stored 0 counts as a choice and not
    // as a missing value.
    world.Preferences().DeleteAll();
    EXPECT_EQ(manager.GetLanguage(), 0);  // German is not Turkish
    SystemInfo::SetLanguageOverride(SystemLanguage::Turkish);
    EXPECT_EQ(manager.GetLanguage(), 0);
}

TEST_F(SaveLoadManagerTest, OfflineSecondsCountTheLocalClockSinceTheLastSave) {
    manager.SaveGame(Progress{});
    EXPECT_EQ(manager.GetOfflineSeconds(), 0.0);
    // 600 seconds plus 5,000,000 ticks, which is half a second, gives 600.5: fractions of a second
    // are kept.
    SystemInfo::SetLocalTicksOverride(kNoon + 600 * SystemInfo::TicksPerSecond + 5'000'000);
    EXPECT_DOUBLE_EQ(manager.GetOfflineSeconds(), 600.5);
    world.Restart();  // a clean quit flushes the store
    EXPECT_DOUBLE_EQ(manager.GetOfflineSeconds(), 600.5);
    SystemInfo::SetLocalTicksOverride(kNoon - 2 * SystemInfo::TicksPerSecond);  // the clock was set back
    // The difference is not held at zero, so a caller that turns offline time into a reward has to
    // expect a negative number.
    EXPECT_DOUBLE_EQ(manager.GetOfflineSeconds(), -2.0);
}

TEST_F(SaveLoadManagerTest, TickTextsAreSignedDecimalIntegers) {
    Engine::PreferenceStore& store = world.Preferences();
    const double noon = static_cast<double>(kNoon) / 1e7;
    struct Case {
        const char* text;
        double seconds;  // since that time, at kNoon
    };
    // Surrounding white space and a leading plus sign are accepted. The first text lies 10,000,000
    // ticks before kNoon, hence 1 second. A time of -10000000 is one second before tick zero,
    // hence noon + 1. For the least 64-bit count the difference is about 9.86e18 ticks, more than
    // a signed 64-bit integer holds, so the subtraction must not be done in that type.
    const Case cases[] = {
        {" 638399999990000000\n", 1.0},
        {"+638400000000000000", 0.0},
        {"-10000000", noon + 1},
        {"-9223372036854775808", noon + 9223372036854775808.0 / 1e7},  // the least 64-bit count
        {"9223372036854775807", noon - 9223372036854775807.0 / 1e7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetString("LAST_QUIT_TIME", c.text);
        // The largest results are near 1e12 seconds, where neighbouring doubles are about 0.0001
        // apart, so the comparison needs a tolerance.
        EXPECT_NEAR(manager.GetOfflineSeconds(), c.seconds, 1e-3);
    }
}

// A corrupt value fails with the error of its form and leaves every key as it was.
TEST_F(SaveLoadManagerTest, ACorruptValueFailsAndTouchesNothing) {
    Engine::PreferenceStore& store = world.Preferences();
    // Fills every key but SFX, so the snapshots would show a value that was changed or removed,
    // and also an SFX key that appeared.
    manager.FinishTutorial();
    manager.SetMusicMute(true);
    manager.SetLanguage(1);
    manager.SaveGame(Progress{2});
    store.SetString("COLLECTED_OFFLINE_GOLD", "41.500");
    ASSERT_TRUE(store.Flush());

    // In turn: no number, nothing at all, a fraction, an exponent, a hexadecimal form, a number
    // too large for 64 bits, and a space between sign and digits.
    for (const char* text : {"abc", "", "12.5", "1e3", "0x10", "99999999999999999999", "- 5"}) {
        SCOPED_TRACE(text);
        store.SetString("LAST_QUIT_TIME", text);
        ASSERT_TRUE(store.Flush());
        // Taken after the flush, so its flag is clear and a write during the failing read would
        // make the second snapshot differ.
        const Snapshot before = Take(store);
        try {
            (void)manager.GetOfflineSeconds();
            ADD_FAILURE() << "read a tick count";
        } catch (const Base::FormatException& e) {
            // The message has to name the key and quote the stored text exactly, even when it is
            // empty, so that a report shows what was in the store.
            EXPECT_NE(e.Message().find("\"LAST_QUIT_TIME\" holds \"" + std::string(text) + "\""),
                      std::string::npos)
                << e.Message();
        }
        EXPECT_EQ(Take(store), before);
        EXPECT_TRUE(manager.IsTutorialFinished());
        // 41.500 is 83/2. One corrupt key must not keep the others from being read.
        EXPECT_TRUE(manager.GetCollectedOfflineGold().IsEqual(HugeNumber(BigRational(83, 2))));
    }
    store.SetInt("LAST_QUIT_TIME", 5);  // a value of another type
    EXPECT_THROW((void)manager.GetOfflineSeconds(), Base::FormatException);

    store.SetString("COLLECTED_OFFLINE_GOLD", "lots");
    ASSERT_TRUE(store.Flush());
    const Snapshot before = Take(store);
    // Gold fails with other errors than the quit time: ArithmeticException for text that is no
    // number, ArgumentNullException for empty text. Code that catches only FormatException misses
    // both.
    EXPECT_THROW((void)manager.GetCollectedOfflineGold(), Base::ArithmeticException);
    store.SetString("COLLECTED_OFFLINE_GOLD", "");
    ASSERT_TRUE(store.Flush());
    EXPECT_THROW((void)manager.GetCollectedOfflineGold(), Base::ArgumentNullException);
    store.SetString("COLLECTED_OFFLINE_GOLD", "lots");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Take(store), before);
}

// The gold's text is the invariant one, so it reads back whatever culture the host shows numbers in.
TEST_F(SaveLoadManagerTest, CollectedGoldReadsBackUnderEveryCulture) {
    {
        // This culture writes a decimal comma, so a text formatted by it would not be "1234.567".
        // The scope ends before the restart, and the value is then read once without it and once
        // within it.
        const Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
        manager.SetCollectedOfflineGold(HugeNumber(BigRational(1234567, 1000)));
        EXPECT_EQ(world.Preferences().GetString("COLLECTED_OFFLINE_GOLD"), "1234.567");
    }
    world.Restart();
    EXPECT_TRUE(manager.GetCollectedOfflineGold().IsEqual(HugeNumber(BigRational(1234567, 1000))));
    const Base::CultureScope comma(Base::Culture("de-DE", ",", "."));
    EXPECT_TRUE(manager.GetCollectedOfflineGold().IsEqual(HugeNumber(BigRational(1234567, 1000))));
}

// Nothing here loads the save; a game reads the document and hands it to the serializer.
TEST_F(SaveLoadManagerTest, TheSavedDocumentReadsBackThroughTheSerializer) {
    manager.SaveGame(Progress{7});
    // The stored document is plain JSON text, which the serializer can read without the manager.
    const std::string text = world.Preferences().GetString("SAVED_DATA");
    EXPECT_EQ(Bramble::Helper::SerializationManager::DeserializeObject<Progress>(text).stage, 7);
    manager.SaveGame(Progress{8});  // a later save replaces the document
    EXPECT_EQ(Bramble::Helper::SerializationManager::DeserializeObject<Progress>(
                  world.Preferences().GetString("SAVED_DATA"))
                  .stage,
              8);
}
