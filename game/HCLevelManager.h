// HCLevelManager: the one level list of the whole run (a persistent singleton). It keeps the index
// of the level to create, the count of levels completed and its stored copy under the preference key
// "HCLevel", creates the current level, and picks the next one when a level is won; once the list is
// exhausted it draws a level at random, never a tutorial level and never the one just played.
#pragma once

#include <string_view>
#include <vector>

#include "helper/GenericSingleton.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Bramble::Helper {

class HCLevelManager : public GenericSingleton<HCLevelManager> {
public:
    static constexpr std::string_view kLevelKey = "HCLevel";

    void Fields(Engine::Reflector& r) override;

    // Reads the stored progress once: the level to create next is the stored count of levels
    // completed (a drawn one once that passes the list).
    void Init();
    // Destroys the level created last, if it is still there, and creates the current one.
    void GenerateCurrentLevel();
    Engine::GameObject* GetCurrentLevel() const;
    // A level was won: counts it, stores the count (unless the level is forced, or progress is kept
    // in memory only) and moves on to the next level.
    void LevelUp();
    int GetGlobalLevelIndex() const { return _globalLevelIndex; }

    // The index into the level list of the level created next.
    int GetLevelIndex() const { return _levelIndex; }
    int LevelCount() const { return int(_levelPrefabs.size()); }
    const std::vector<Engine::Ref<Engine::GameObject>>& LevelPrefabs() const { return _levelPrefabs; }
    // Plays on from the level at `index` with the progress kept in memory: the stored "HCLevel" is
    // neither read nor written for the rest of the run (autoplay and tools start at a chosen level
    // without touching a player's progress). An index outside the list is clamped into it.
    void PlayFrom(int index);

    // The creation hook: the instance that wins the slot reads the stored progress (Init) at once,
    // before the game scene creates its first level.
    void Awake() override;

private:
    // A uniform draw among the levels after the tutorials, without `exclude` when another is left.
    int DrawRepeatLevel(int exclude) const;
    int ClampIndex(int index) const;

    std::vector<Engine::Ref<Engine::GameObject>> _levelPrefabs;
    int _levelIndex = 0;
    bool _forceLevel = false;
    int _globalLevelIndex = 0;
    // The first levels teach the controls: once the list is exhausted they are never drawn again.
    int _tutorialLevelCount = 0;
    bool _inited = false;
    bool _storeProgress = true;
    Engine::Ref<Engine::GameObject> _currentLevel;
};

}  // namespace Bramble::Helper
