// The level check over every level of the game, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameTestWorld.h"
#include "game/LevelActor.h"
#include "game/LevelCheck.h"
#include "game/LevelGeometry.h"
#include "game/RunnerShape.h"
#include "localization/LocalizationManager.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "platform/system/Resources.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// Puts the problems into one string, each on its own line, so that a level with none gives an
// empty string and a failed comparison prints every problem at once.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Loads the game before each test and measures the runner from the player in its scene. The tests
// hand this shape to LevelCheck::Check, so levels are judged against the runner the game really
// uses, and a change to the player can make a level fail here.
class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadGame();
        auto shape = RunnerShape::FromPlayer(*GameTestWorld::Player());
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // runner that was never filled in.
        ASSERT_TRUE(shape.has_value());
        runner = *shape;
    }
    GameTestWorld w;
    RunnerShape runner;
};

// Apart from the clamp these are loose lower bounds: they catch a shape that was read wrongly or
// left at zero, yet leave room to tune the player.
TEST_F(LevelCheckTest, TheRunnerIsReadFromTheGameScene) {
    EXPECT_NEAR(runner.clampX, 2.0f, 1e-6f);
    EXPECT_GT(runner.stickEnd, 2.0f);
    EXPECT_GT(runner.bodySize.y, 1.5f);
    EXPECT_GT(runner.pivot.x, 0.2f) << "the stick is in the right hand";
    EXPECT_GT(runner.growthPerPickup, 0.1f);
}

TEST_F(LevelCheckTest, EveryLevelOfTheGameCanBePlayed) {
    auto* levels = GameTestWorld::Levels();
    ASSERT_GE(levels->LevelCount(), 12);
    std::vector<std::string> files;
    // Only .json files directly in the folder count; folders below it are not entered. Comparing
    // the counts catches a level that was written but never added to the list.
    for (const auto& e : std::filesystem::directory_iterator(Resources::Root() + "/templates/levels"))
        if (e.path().extension() == ".json") files.push_back("templates/levels/" + e.path().stem().string());
    EXPECT_EQ(int(files.size()), levels->LevelCount()) << "every level file is in the game's list";
    std::vector<std::string> names;
    for (int i = 0; i < levels->LevelCount(); ++i) {
        const GameObject* root = levels->LevelPrefabs()[size_t(i)].Get();
        // Stops the test before the null root would be dereferenced below. The message counts
        // levels from 1, the index from 0.
        ASSERT_NE(root, nullptr) << "level " << i + 1;
        // A level that the template library knows is reported by its path, another by its number,
        // so index 4 becomes "level 5".
        const std::string* path = TemplateLibrary::Current().PathOf(root);
        std::string label = path ? *path : "level " + std::to_string(i + 1);
        EXPECT_EQ(Join(LevelCheck::Check(*root, runner, label)), "");
        names.push_back(root->GetComponent<LevelActor>()->levelName);
    }
    // Starting j at i + 1 compares each pair once and no name with itself: 12 names take 66
    // comparisons.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]) << "each level has its own name";
}

TEST_F(LevelCheckTest, EveryLevelNameIsWrittenInEveryLanguage) {
    auto* levels = GameTestWorld::Levels();
    LocalizationManager* words = LocalizationManager::Instance();
    for (int language = 0; language < kGameLanguageCount; ++language) {
        // The lookup below takes no language argument, so the language has to be switched before
        // the levels are gone through.
        words->SetLocalization(GameLanguage(language));
        for (int i = 0; i < levels->LevelCount(); ++i) {
            const std::string& name = levels->LevelPrefabs()[size_t(i)].Get()->GetComponent<LevelActor>()->levelName;
            EXPECT_NE(words->GetUIStringFromCode(LevelActor::NameCode(name), ""), "")
                << "no row " << LevelActor::NameCode(name) << " for \"" << name << "\" in language " << language;
        }
    }
}

// Not a fixture test: each case needs a world of its own, because its language and level must be
// stored before the game loads.
TEST(LevelNameTest, ThePlayerReadsTheLevelsNameInTheirLanguageAndTheGameKeepsItsOwn) {
    EXPECT_EQ(LevelActor::NameCode("Under and Over"), "LEVEL_NAME_UNDER_AND_OVER");
    // Letters become capitals and a run of other characters becomes one underscore: " - " gives a
    // single "_", and the closing "!" leaves one at the end. A row in the language table must be
    // named in just this way.
    EXPECT_EQ(LevelActor::NameCode("Level 2 - Side-step!"), "LEVEL_NAME_LEVEL_2_SIDE_STEP_");
    const struct Case {
        int language;
        const char* shown;
        int level;  // from 0
        const char* name;
    } cases[] = {{0, "First Beads", 0, "First Beads"},
                 {1, "İlk Boncuklar", 0, "First Beads"},
                 {1, "Altından ve Üstünden", 4, "Under and Over"}};  // too long for the line at its size
    for (const Case& c : cases) {
        GameTestWorld w;
        // Both values have to be in the store before LoadGame, since the label is compared right
        // after loading with no frame in between.
        Preferences::SetInt("LANGUAGE", c.language);
        Preferences::SetInt("HCLevel", c.level);
        w.LoadGame();
        GameObject* label = GameObject::Find("Level Text");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<Text>()->GetText(), c.shown);
        // The text is right at once, but its fit is measured only after two frames, when the label
        // has been laid out.
        w.Step(2);
        const Text& text = *label->GetComponent<Text>();
        // The width and the line count are both needed: a text broken over two lines would fail
        // the second, and one line running out of its box would fail the first.
        EXPECT_LE(text.PreferredWidth(), label->GetComponent<RectTransform>()->Size().x) << c.shown << ": one line";
        EXPECT_EQ(text.LineCount(), 1) << c.shown;
        GameObject* level = GameTestWorld::Levels()->GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        // In language 1 the label reads "İlk Boncuklar" while the object is still called "First
        // Beads", so code that finds a level by name does not depend on the language.
        EXPECT_EQ(level->Name(), c.name) << "the object and the log go by the file's name";
    }
}

// The z where a named trigger of the level begins, if it has one.
std::optional<float> TriggerZ(const GameObject& level, const char* name) {
    // The first collider that has the name and is a trigger decides; a solid one of the same name
    // is passed over. The result is the near face of its box, which a runner moving towards
    // greater z meets first, not its centre.
    for (const Collider* c : level.GetComponentsInChildren<Collider>(true))
        if (c->GetGameObject()->Name() == name && c->IsTrigger()) return WorldBox::Around(*c).min.z;
    // An empty result keeps "no such trigger" apart from a trigger that begins at z 0.
    return std::nullopt;
}

TEST_F(LevelCheckTest, TheFirstLevelsTeachTheControlsAndTheLaterOnesMixEverything) {
    auto* levels = GameTestWorld::Levels();
    ASSERT_GE(levels->LevelCount(), 12);
    // Gives a reference to the prefab itself, counted from 0, so level(1) is the second level. The
    // count asserted above keeps the fixed indices in range.
    auto level = [&](int i) -> const GameObject& { return *levels->LevelPrefabs()[size_t(i)].Get(); };
    // The first: the tilt, with its hint, and nothing to avoid yet.
    LevelGeometry first = LevelGeometry::Read(level(0));
    auto tilt = TriggerZ(level(0), "VerticalTutorialTrigger");
    ASSERT_TRUE(tilt.has_value()) << "the first level shows how to tilt";
    // A hint has to stand where its own control is in force, so the mode is looked up at the
    // trigger's near face.
    EXPECT_EQ(first.ModeAt(*tilt), PlayerMode::VerticalSwerve);
    EXPECT_TRUE(first.obstacles.empty());
    // The second: the sideways move, its hint past a gate that switches to it.
    LevelGeometry second = LevelGeometry::Read(level(1));
    auto swerve = TriggerZ(level(1), "HorizontalTutorialTrigger");
    ASSERT_TRUE(swerve.has_value()) << "the second level shows how to move sideways";
    EXPECT_EQ(second.ModeAt(*swerve), PlayerMode::HorizontalSwerve) << "after a gate to the sideways mode";
    // Later: obstacles in every level, and between them gates, thrower switches and pick-ups.
    size_t most = 0;
    int withGates = 0;
    for (int i = 2; i < levels->LevelCount(); ++i) {
        LevelGeometry g = LevelGeometry::Read(level(i));
        EXPECT_FALSE(g.obstacles.empty()) << "level " << i + 1;
        EXPECT_FALSE(g.pickups.empty()) << "level " << i + 1;
        EXPECT_FALSE(g.throwers.empty()) << "level " << i + 1;
        // Adds 1 for a level with at least one mode gate, however many it has, so this counts
        // levels and not gates.
        withGates += !g.modes.empty();
        most = std::max(most, g.obstacles.size());
    }
    // The first two levels are left out and the half is rounded down: of 12 levels, 10 are later
    // ones and 5 must have a gate.
    EXPECT_GE(withGates, (levels->LevelCount() - 2) / 2) << "half the later levels switch the mode";
    // The last level was itself counted into the maximum, so equality means that no later level
    // has more obstacles; a tie passes.
    EXPECT_EQ(LevelGeometry::Read(level(levels->LevelCount() - 1)).obstacles.size(), most)
        << "the last level is the busiest";
}

// A level of the parts given, between the usual header and the finish and stage (each optional).
std::string Level(const std::string& parts, bool anchors = true, bool finish = true, bool stage = true) {
    // These paths all lead through the child "Necklace Stage". A level built without the stage
    // therefore leaves the anchors out as well, as the "no stage" case does.
    std::string actor = anchors ? R"("cameraNecklacePoint": "./Necklace Stage/Camera Necklace Point",
        "cameraEndPoint": "./Necklace Stage/Camera End Point", "objectHolder": "./Necklace Stage/Object Holder",
        "femaleCharacter": "./Necklace Stage/NecklaceCharacter", )"
                                : "";
    // Each piece brings its own leading comma. The child "Start" is always present before them, so
    // the list stays valid JSON with any of the pieces missing.
    std::string tail;
    if (finish) tail += R"(, {"template": "templates/parts/finish", "position": [0, 0, 100]})";
    if (stage) tail += R"(, {"template": "templates/parts/necklace_stage", "position": [0, 0, 103.2]})";
    return R"({"objects": [{"name": "Test Level", "tag": "LevelActor",
        "components": [{"type": "LevelActor", )" +
           actor + R"("levelName": "Test"}],
        "children": [{"name": "Start"})" +
           (parts.empty() ? "" : ", " + parts) + tail + "]}]}";
}

std::string Part(const char* kind, float x, float y, float z) {
    // std::to_string writes six decimals, so 2.6f goes into the text as 2.600000, which is a valid
    // JSON number.
    return std::string(R"({"template": "templates/parts/)") + kind + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]}";
}

TEST_F(LevelCheckTest, LevelsThatCannotBePlayedAreRefusedWithTheReason) {
    // Everything placed beyond z 20 is then met in the horizontal mode; without this gate the
    // level stays in the vertical one, as the expected messages show. The trailing comma lets
    // another part follow.
    const std::string gate = Part("gate_horizontal", 0, 0, 20) + ", ";
    // Several cases come in pairs on either side of a limit. A bar at height 2.6 passes and one at
    // 1.6 blocks; a hint at z 22 is too close to the gate at 20, one at 27 is not. When a limit in
    // the check changes, look at both halves of the pair.
    const struct Case {
        const char* what;
        std::string text;
        // A piece of the expected message, not the whole of it, so numbers and positions in the
        // text may vary. It is empty for a level that must pass.
        const char* expected;
    } cases[] = {
        {"fine", Level(Part("bar", 0, 2.6f, 30)), ""},
        {"no anchors", Level("", false), "cameraNecklacePoint is not set"},
        {"no finish", Level("", true, false), "no trigger volume named \"FinishLine\""},
        {"no stage", Level("", false, true, false), "no NecklacePath"},
        {"a bar too low for the body", Level(Part("bar", 0, 1.6f, 30)), "blocks every lane (vertical mode"},
        {"a wall across the track",
         Level(gate + Part("block_4", -1, 0, 40) + ", " + Part("block_4", 1, 0, 40.5f)),
         "blocks every lane (horizontal mode"},
        {"barriers side by side with a slit too narrow",
         Level(gate + Part("block_3", -1.6f, 0, 40) + ", " + Part("block_3", 1.8f, 0, 40)),
         "blocks every lane"},
        {"a gap wide enough", Level(gate + Part("block_3", -1.5f, 0, 40)), ""},
        {"an obstacle right after a gate", Level(gate + Part("block_1", 2, 0, 21.5f)), "after a mode change"},
        {"a barrier after a sideways stretch: the runner may stand in front of it",
         Level(gate + Part("gate_vertical", 0, 0, 40) + ", " + Part("block_2", 1.5f, 0, 60)),
         "m to the side)"},
        {"the same, the runner brought back to the middle: the barrier is beside it, out of its way",
         Level(gate + Part("gate_vertical", 0, 0, 40) + ", " + Part("thrower_on", 0, 0, 43) + ", " +
               Part("block_2", 1.5f, 0, 60)),
         "out of the runner's way"},
        {"past the finish", Level(Part("bar", 0, 2.6f, 101)), "past the finish line"},
        {"a bar out of reach overhead", Level(Part("bar", 0, 5.5f, 30)), "out of the runner's way"},
        {"a barrier beside the track", Level(gate + Part("block_1", 4.5f, 0, 40)), "out of the runner's way"},
        {"a hint right after a gate", Level(gate + Part("horizontal_hint", 0, 0, 22)), "still in the gate"},
        {"a hint well after a gate", Level(gate + Part("horizontal_hint", 0, 0, 27)), ""},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> roots = SceneFiles::LoadText(c.text, std::string(c.what) + ".json");
        // Each text describes one root object, and roots[0] below relies on it.
        ASSERT_EQ(roots.size(), 1u) << c.what;
        std::string problems = Join(LevelCheck::Check(*roots[0], runner, c.what));
        // The two kinds need different comparisons: searching for an empty text succeeds in any
        // string, so a playable level has to be compared whole or its problems would go unnoticed.
        if (std::string(c.expected).empty())
            EXPECT_EQ(problems, "") << c.what;
        else
            EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
        // Every case builds a root with the same name. Destroying it and running a frame clears it
        // away before the next one is loaded.
        Destroy(roots[0]);
        w.Step();
    }
}

}  // namespace
