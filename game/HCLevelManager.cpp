/*
 * Tracks two numbers: the count of levels won, which keeps growing, and the list index of the
 * level to create, which follows that count until the list runs out and is drawn at random
 * afterwards. Init or PlayFrom sets both, GenerateCurrentLevel builds the level at the index, and
 * LevelUp advances them. LevelUp creates nothing itself, so the new level appears at the next
 * GenerateCurrentLevel.
 */
#include "game/HCLevelManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/engine/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"

using namespace Engine;

namespace Bramble::Helper {

void HCLevelManager::Fields(Reflector& r) {
    r.Field("_levelPrefabs", _levelPrefabs);
    r.Field("_levelIndex", _levelIndex);
    r.Field("_forceLevel", _forceLevel);
    r.Field("_globalLevelIndex", _globalLevelIndex);
    r.Field("_tutorialLevelCount", _tutorialLevelCount);
}

void HCLevelManager::Awake() {
    if (!RegisterInstance()) return;
    Init();
}

int HCLevelManager::ClampIndex(int index) const {
    int n = LevelCount();
    // With an empty list the upper bound would be -1, below the lower one, which std::clamp
    // doesn't allow.
    if (n == 0) return 0;
    return std::clamp(index, 0, n - 1);
}

int HCLevelManager::DrawRepeatLevel(int exclude) const {
    int n = LevelCount();
    if (n == 0) return 0;
    // Capped at n - 1, so at least the last level stays in the draw even if the tutorial count
    // covers the whole list. With 6 levels, 2 tutorials and level index 4 just played, the
    // candidates are 2, 3 and 5.
    int first = std::clamp(_tutorialLevelCount, 0, n - 1);
    std::vector<int> candidates;
    for (int i = first; i < n; ++i)
        if (i != exclude) candidates.push_back(i);
    // Only one level after the tutorials: it comes back (better than a tutorial again).
    if (candidates.empty()) return ClampIndex(exclude);
    return candidates[size_t(Random::Range(0, int(candidates.size())))];
}

void HCLevelManager::Init() {
    if (_inited) return;
    _inited = true;
    // A negative count in the store (edited by hand, or written by a broken build) reads as none.
    int stored = std::max(0, Preferences::GetInt(kLevelKey, 0));
    _globalLevelIndex = stored;
    if (_forceLevel) {
        _levelIndex = ClampIndex(_levelIndex);
        _globalLevelIndex = _levelIndex;
        return;
    }
    // The level played last isn't stored, so after a restart nothing is excluded: -1 matches no
    // index.
    _levelIndex = stored < LevelCount() ? stored : DrawRepeatLevel(-1);
}

void HCLevelManager::PlayFrom(int index) {
    // Marks the start-up read as done, so a later Init can't overwrite the chosen level with the
    // stored one.
    _inited = true;
    _storeProgress = false;
    _forceLevel = false;
    _levelIndex = ClampIndex(index);
    _globalLevelIndex = _levelIndex;
}

void HCLevelManager::GenerateCurrentLevel() {
    if (GameObject* old = _currentLevel.Get()) Destroy(old);
    _currentLevel = nullptr;
    if (LevelCount() == 0) {
        Log::Warning("HCLevelManager: the level list is empty, no level to create");
        return;
    }
    _levelIndex = ClampIndex(_levelIndex);
    const GameObject* prefab = _levelPrefabs[size_t(_levelIndex)].Get();
    if (!prefab) {
        Log::Warning("HCLevelManager: level " + std::to_string(_levelIndex + 1) + " of the list is missing");
        return;
    }
    Transform* t = prefab->GetTransform();
    GameObject* level = Instantiate(prefab, t->Position(), t->Rotation());
    _currentLevel = level;
    Log::Info("level " + std::to_string(_levelIndex + 1) + " \"" + (level ? level->Name() : std::string()) +
              "\" created (" + std::to_string(_globalLevelIndex) +
              (_globalLevelIndex == 1 ? " level" : " levels") + " completed)");
}

GameObject* HCLevelManager::GetCurrentLevel() const {
    return _currentLevel.Get();
}

void HCLevelManager::LevelUp() {
    if (_forceLevel) return;
    int played = _levelIndex;
    ++_globalLevelIndex;
    if (_storeProgress) Preferences::SetInt(kLevelKey, _globalLevelIndex);
    // With 5 levels, winning index 3 makes the count 4 and plays index 4. Winning that makes it 5,
    // past the list, so a level other than 4 is drawn.
    _levelIndex = _globalLevelIndex < LevelCount() ? _globalLevelIndex : DrawRepeatLevel(played);
}

}  // namespace Bramble::Helper
