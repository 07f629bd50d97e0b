// The game's flow on the engine: a start-up scene that waits a quarter second and loads the game
// scene; a level manager kept across loads that creates levels from template files and counts them
// in the preference store; levels that name themselves when created; a next-level reload.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/Preferences.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/routine/Routine.h"
#include "platform/system/Resources.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Drives two small scenes through a headless world and checks what each load leaves behind. The
// starter's routine loads scene 1, where the game manager's Start finds the level manager by
// object name and has it instantiate a template; the new level's Awake then renames itself and
// tags the label. NextLevel raises the count first and reloads the active scene after, so the next
// game manager's Start builds from the new index. The level manager outlives the loads and carries
// the counters, while the level and the game manager are made anew. Two static members are shared
// with the test, which sets them before any scene runs.
class FlowStarter : public Component {
public:
    void Start() override { StartRoutine(Boot()); }
    Routine Boot() {
        co_await WaitForSeconds(0.25);
        World::Current().Scenes().LoadScene(1);
    }
};

class FlowLevelManager : public Component {
public:
    static inline Ref<FlowLevelManager> instance;
    std::vector<Ref<GameObject>> _levelPrefabs;
    // Position in _levelPrefabs, derived from _globalLevelIndex by LevelUp, so it stays below the
    // list's size.
    int _levelIndex = 0;
    // Counts level-ups without wrapping. It lives in memory and is saved, but not read back from
    // the store here.
    int _globalLevelIndex = 0;
    Ref<GameObject> _currentLevel;
    void Awake() override {
        // A later copy leaves before touching instance, so the first manager keeps its counters
        // and its current level.
        if (instance) {
            Destroy(GetGameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(GetGameObject());
    }
    void Fields(Reflector& r) override { r.Field("_levelPrefabs", _levelPrefabs); }
    // Needs at least one template in the list, since the index is used without a check.
    void GenerateCurrentLevel() {
        // After a reload the old level went with its scene and the reference reads as absent, so
        // this destroys something only when called twice within one scene.
        if (_currentLevel) Destroy(_currentLevel.Get());
        const GameObject* prefab = _levelPrefabs[size_t(_levelIndex)].Get();
        // The template's own placement is passed on, which is how the second level ends up at z
        // 10.
        _currentLevel =
            Instantiate(prefab, prefab->GetTransform()->Position(), prefab->GetTransform()->Rotation());
    }
    void LevelUp() {
        // With two templates, counts 1, 2 and 3 give indexes 1, 0 and 1. The unwrapped count is
        // what gets saved.
        ++_globalLevelIndex;
        Preferences::SetInt("HCLevel", _globalLevelIndex);
        _levelIndex = _globalLevelIndex % int(_levelPrefabs.size());
    }
};

class FlowLevelActor : public Component {
public:
    std::string levelName;
    void Fields(Reflector& r) override { r.Field("levelName", levelName); }
    void Awake() override {
        // Relies on levelName being filled from the template before Awake. The tag stays
        // "LevelActor", so a level can be found whatever its name.
        GetGameObject()->SetName(levelName);
        if (GameObject* label = GameObject::Find("Level Text")) label->SetTag(levelName);
    }
};

class FlowGameManager : public Component {
public:
    static inline bool saveData = false;
    void Awake() override {
        // Runs on every load of the game scene, but clears only the store, not the level manager's
        // counters.
        if (!saveData) Preferences::DeleteAll();
    }
    void Start() override {
        if (GameObject* m = GameObject::Find("HCLevelManager"))
            m->GetComponent<FlowLevelManager>()->GenerateCurrentLevel();
    }
    void NextLevel() {
        GameObject::Find("HCLevelManager")->GetComponent<FlowLevelManager>()->LevelUp();
        auto& scenes = World::Current().Scenes();
        scenes.LoadScene(scenes.GetActiveScene().BuildIndex());
    }
};

TEST(UsageFlowTest, StartUpLoadsTheGameWhoseLevelsComeFromTemplatesAndAdvanceAcrossReloads) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("br-usage-flow-" + TestBuild::ProcessTag());
    fs::create_directories(root / "levels");
    // File numbers and z start from 0, level names from 1: i = 1 writes level1.json with z 10 and
    // "Level 2". Each temporary stream closes at the end of its statement, so the files are
    // complete before they are read.
    for (int i = 0; i < 2; ++i)
        std::ofstream(root / "levels" / ("level" + std::to_string(i) + ".json"))
            << R"({"root": {"name": "LevelActor", "tag": "LevelActor", "position": [0, 0, )" << 10 * i
            << R"(], "components": [{"type": "FlowLevelActor", "levelName": "Level )" << i + 1 << R"("}]}})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    // Scene and template texts name components by type string, so registration has to come before
    // any of them is loaded.
    RegisterEngineComponents();
    ComponentRegistry::Register<FlowStarter>("FlowStarter");
    ComponentRegistry::Register<FlowLevelManager>("FlowLevelManager");
    ComponentRegistry::Register<FlowLevelActor>("FlowLevelActor");
    ComponentRegistry::Register<FlowGameManager>("FlowGameManager")
        .Method("NextLevel", &FlowGameManager::NextLevel);
    // Statics outlive a world, so both are set here rather than inherited from an earlier run in
    // the same process.
    FlowLevelManager::instance = nullptr;
    FlowGameManager::saveData = true;
    {
        // The world lives in this block and is gone before the resource root is restored and the
        // folder removed.
        WorldOptions options = Engine::Testing::HeadlessOptions();
        // The store has to reach a real file, because the test reads that file back below.
        options.volatilePreferences = false;
        options.dataDir = (root / "data").string();
        TestWorld w(std::move(options));
        SceneFiles::Install(w.world());
        // Place in this list is the build index: "start" is 0 and "game" is 1, the number the
        // starter loads.
        w.SetScenes({{"start", "",
                      [](Scene&) {
                          SceneFiles::LoadText(R"({"objects": [
                              {"name": "HCStarter", "components": [{"type": "FlowStarter"}]},
                              {"name": "HCLevelManager", "components": [{"type": "FlowLevelManager",
                                  "_levelPrefabs": [{"template": "levels/level0"}, {"template": "levels/level1"}]}]}]})",
                                               "start.json");
                      }},
                     {"game", "", [](Scene&) {
                          SceneFiles::LoadText(R"({"objects": [
                              {"name": "GameManager", "components": [{"type": "FlowGameManager"}]},
                              {"name": "Level Text"}]})",
                                               "game.json");
                      }}});
        // 0.2 s is short of the 0.25 s wait; the 0.1 s that follows takes the total past it.
        w.StepSeconds(0.2);
        EXPECT_EQ(w.world().Scenes().GetActiveScene().BuildIndex(), 0);
        w.StepSeconds(0.1);
        EXPECT_EQ(w.world().Scenes().GetActiveScene().BuildIndex(), 1);
        w.Step();
        GameObject* level = GameObject::FindWithTag("LevelActor");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Name(), "Level 1");
        EXPECT_EQ(GameObject::Find("Level Text")->Tag(), "Level 1");
        // The level belongs to the active scene although a persistent manager made it, which is
        // why a reload takes it away.
        EXPECT_EQ(level->GetScene(), &w.world().Scenes().GetActiveScene());

        // next = 1 expects "Level 2" at z 10; next = 2 wraps round to "Level 1" at z 0.
        for (int next = 1; next <= 2; ++next) {
            FlowGameManager* gm = GameObject::Find("GameManager")->GetComponent<FlowGameManager>();
            // A Ref can still be asked about its object after the reload destroys it, which a raw
            // pointer could not.
            Ref<GameObject> old(GameObject::FindWithTag("LevelActor"));
            gm->NextLevel();
            w.Step(2);
            EXPECT_FALSE(old);
            std::vector<GameObject*> levels = GameObject::FindGameObjectsWithTag("LevelActor");
            ASSERT_EQ(levels.size(), 1u);
            EXPECT_EQ(levels[0]->Name(), "Level " + std::to_string(next % 2 + 1));
            EXPECT_EQ(levels[0]->GetTransform()->Position().z, float(10 * (next % 2)));
            EXPECT_EQ(Preferences::GetInt("HCLevel"), next);
            // Written to the device before the load, though nothing asked for a flush.
            std::ifstream file(w.world().Preferences().FilePath());
            // The extra parentheses keep this from being parsed as a function declaration.
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("\"HCLevel\": " + std::to_string(next)), std::string::npos) << text;
        }
        EXPECT_EQ(FindObjectsOfType<FlowLevelManager>().size(), 1u);

        // Without saveData the game scene clears the store, but the manager keeps counting.
        FlowGameManager::saveData = false;
        // LevelUp writes 3 to the store first; the reloaded scene's Awake then deletes it.
        GameObject::Find("GameManager")->GetComponent<FlowGameManager>()->NextLevel();
        w.Step(2);
        EXPECT_FALSE(Preferences::HasKey("HCLevel"));
        EXPECT_EQ(FlowLevelManager::instance->_globalLevelIndex, 3);
        EXPECT_EQ(w.log().Count(LogLevel::Error), 0u);
    }
    Resources::SetRoot(oldRoot);
    // With an error code, a failed removal does not throw and so does not fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
