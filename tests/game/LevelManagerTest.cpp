// The level list: where the game starts, what comes after a win, and the draws once the list is
// exhausted (never a tutorial level, never the level just played).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameTestWorld.h"
#include "game/HCLevelManager.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/Preferences.h"

using namespace Engine;
using Bramble::Helper::HCLevelManager;
using GameTesting::GameTestWorld;

namespace {

// A level manager over n inactive level roots "L0" .. "L<n-1>" of the same file.
std::string ManagerScene(int n, int tutorials, int forcedIndex = -1) {
    // The roots end in a comma because the manager's object follows them, while the names are
    // separated by commas put in front of all but the first. With n = 0 both stay empty and the
    // text is still valid.
    std::string levels, list;
    for (int i = 0; i < n; ++i) {
        levels += R"({"name": "L)" + std::to_string(i) + R"(", "active": false},)";
        list += std::string(i ? ", " : "") + "\"L" + std::to_string(i) + "\"";
    }
    // With a negative index both fields are left out, so the manager runs with its own defaults
    // instead of a forced level.
    std::string forced =
        forcedIndex >= 0 ? R"(, "_forceLevel": true, "_levelIndex": )" + std::to_string(forcedIndex) : "";
    return R"({"objects": [)" + levels +
           R"({"name": "HCLevelManager", "components": [{"type": "HCLevelManager",
        "_tutorialLevelCount": )" +
           std::to_string(tutorials) + R"(, "_levelPrefabs": [)" + list + "]" + forced + "}]}]}";
}

// Make stores the count first and loads the manager after it, so that the manager starts from that
// count. Its pointer belongs to the world, which lives as long as the test.
class LevelManagerTest : public ::testing::Test {
protected:
    HCLevelManager* Make(int n, int tutorials, int stored = -1000, int forcedIndex = -1) {
        // -1000 means "leave the store alone". It is not a plain -1, so negative counts near zero
        // can still be stored on purpose.
        if (stored != -1000) Preferences::SetInt(HCLevelManager::kLevelKey, stored);
        SceneFiles::LoadText(ManagerScene(n, tutorials, forcedIndex), "levels.json");
        return HCLevelManager::InstanceIfExists();
    }
    GameTestWorld w;
};

TEST_F(LevelManagerTest, StartsAtTheStoredCountAndDrawsPastTheEnd) {
    struct Case {
        int stored;
        std::set<int> allowed;
    };
    // Five levels, the first two tutorials.
    const Case cases[] = {
        {0, {0}},       {3, {3}},  {4, {4}}, {5, {2, 3, 4}},  // past the list: any level after the tutorials
        {7, {2, 3, 4}}, {-3, {0}},                            // a count below 0 in the store reads as none
    };
    for (const Case& c : cases) {
        // A new world for each case, so that its manager is created after the case's count has
        // been stored.
        GameTestWorld fresh;
        Preferences::SetInt(HCLevelManager::kLevelKey, c.stored);
        SceneFiles::LoadText(ManagerScene(5, 2), "levels.json");
        HCLevelManager* m = HCLevelManager::InstanceIfExists();
        ASSERT_NE(m, nullptr);
        // Past the end the level is drawn at random, so the case lists every index that is
        // allowed; within the list there is just one.
        EXPECT_TRUE(c.allowed.count(m->GetLevelIndex()))
            << "stored " << c.stored << " gave " << m->GetLevelIndex();
        // The global index goes on counting where the level index cannot: a stored 7 gives 7 here
        // while the level is one of 2 to 4, and -3 gives 0.
        EXPECT_EQ(m->GetGlobalLevelIndex(), std::max(0, c.stored));
    }
}

TEST_F(LevelManagerTest, LevelUpStoresTheCountAndNeverRepeatsOrReturnsToATutorial) {
    // Starting at 4, the last of the five, makes the very first LevelUp run past the list, so all
    // 300 rounds below are draws.
    HCLevelManager* m = Make(5, 2, 4);
    ASSERT_EQ(m->GetLevelIndex(), 4);
    std::set<int> seen;
    int previous = m->GetLevelIndex();
    for (int i = 0; i < 300; ++i) {
        m->LevelUp();
        // The stored count goes up by one each time whatever level is drawn: 5 after the first
        // round, 304 after the last.
        EXPECT_EQ(Preferences::GetInt(HCLevelManager::kLevelKey), 5 + i);
        int next = m->GetLevelIndex();
        EXPECT_GE(next, 2) << "a tutorial level came back";
        EXPECT_NE(next, previous) << "the level just played came back";
        seen.insert(next);
        previous = next;
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4})) << "every other level comes round";
}

TEST_F(LevelManagerTest, ForcedLevelStaysAndStoresNothing) {
    // The stored 3 would choose level 3; the forced index wins over it, and the global index
    // follows the forced one too.
    HCLevelManager* m = Make(5, 2, 3, /*forcedIndex=*/1);
    EXPECT_EQ(m->GetLevelIndex(), 1);
    EXPECT_EQ(m->GetGlobalLevelIndex(), 1);
    m->LevelUp();
    EXPECT_EQ(m->GetLevelIndex(), 1);
    EXPECT_EQ(Preferences::GetInt(HCLevelManager::kLevelKey), 3) << "the store is left alone";
}

TEST_F(LevelManagerTest, ForcedIndexOutOfRangeIsClampedAndLevelsAreCreated) {
    HCLevelManager* m = Make(3, 0, -1000, /*forcedIndex=*/9);
    // Index 9 in a list of three becomes 2, the last valid one.
    EXPECT_EQ(m->GetLevelIndex(), 2);
    m->GenerateCurrentLevel();
    ASSERT_NE(m->GetCurrentLevel(), nullptr);
    EXPECT_EQ(m->GetCurrentLevel()->Name(), "L2");
    // The Ref notices when its object is destroyed, which a plain pointer could not tell. The step
    // below gives the destruction a frame to happen.
    Ref<GameObject> first(m->GetCurrentLevel());
    m->GenerateCurrentLevel();
    w.Step();
    EXPECT_FALSE(first) << "the level before is destroyed";
    EXPECT_NE(m->GetCurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, AnEmptyListCreatesNothingAndSaysSo) {
    // A count of 4 with no levels at all: neither creating a level nor moving on may index the
    // empty list, before or after a LevelUp.
    HCLevelManager* m = Make(0, 0, 4);
    m->GenerateCurrentLevel();
    m->LevelUp();
    m->GenerateCurrentLevel();
    EXPECT_EQ(m->GetCurrentLevel(), nullptr);
    EXPECT_TRUE(w.Log().Contains("level list is empty", LogLevel::Warning));
}

TEST_F(LevelManagerTest, PlayFromKeepsProgressInMemory) {
    HCLevelManager* m = Make(5, 2, 1);
    m->PlayFrom(3);
    EXPECT_EQ(m->GetLevelIndex(), 3);
    // From 3 this is still a plain step within the list; the next LevelUp goes past the end and
    // draws, so only the tutorials can be ruled out there.
    m->LevelUp();
    EXPECT_EQ(m->GetLevelIndex(), 4);
    m->LevelUp();
    EXPECT_GE(m->GetLevelIndex(), 2);
    EXPECT_EQ(Preferences::GetInt(HCLevelManager::kLevelKey), 1) << "the player's progress is untouched";
}

}  // namespace
