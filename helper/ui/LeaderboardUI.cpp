/*
 * Creates a fixed set of rows on waking and then forwards each change to the row at the given
 * index. The setters go through Row, which looks the row up and logs a warning when there is none,
 * so a bad index costs a log line and not a crash. Until Awake has run there are no rows to find.
 */
#include "helper/ui/LeaderboardUI.h"

#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"

namespace Bramble::Helper::UI {

void LeaderboardUI::Fields(Engine::Reflector& r) {
    r.Field("_instanceCount", _instanceCount);
    r.Field("_instancePrefab", _instancePrefab);
}

void LeaderboardUI::Awake() {
    // A negative count from the editor becomes an empty board, which also keeps the later range
    // checks meaningful.
    if (_instanceCount < 0) _instanceCount = 0;
    const Engine::GameObject* prefab = _instancePrefab.Get();
    if (!prefab && _instanceCount > 0) {
        Engine::Log::Warning("LeaderboardUI \"" + Name() + "\" has no row template: its " +
                             std::to_string(_instanceCount) + " rows stay empty");
    }
    _instances.clear();
    for (int i = 0; i < _instanceCount; ++i) {
        LeaderboardInstanceUI* row = nullptr;
        if (prefab) {
            Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
            // A copy of an inactive template would start inactive too, so each row is switched on
            // explicitly.
            copy->SetActive(true);
            row = copy->GetComponent<LeaderboardInstanceUI>();
        }
        // Stored even when null, so that the vector has one slot per index whether or not a row
        // component was found.
        _instances.emplace_back(row);
    }
}

LeaderboardInstanceUI* LeaderboardUI::GetInstance(int index) const {
    if (index < 0 || index >= static_cast<int>(_instances.size())) return nullptr;
    return _instances[size_t(index)].Get();
}

LeaderboardInstanceUI* LeaderboardUI::Row(int index, const char* operation) const {
    LeaderboardInstanceUI* row = GetInstance(index);
    // Also reached for an index in range whose slot is empty, such as on a board without a
    // template.
    if (!row)
        Engine::Log::Warning("LeaderboardUI \"" + Name() + "\"." + operation + ": there is no row " +
                             std::to_string(index) + " (rows 0 to " + std::to_string(_instanceCount - 1) +
                             ")");
    return row;
}

void LeaderboardUI::SetPoints(int index, int points) {
    if (LeaderboardInstanceUI* row = Row(index, "SetPoints")) row->SetPoints(points);
}

void LeaderboardUI::SetIcon(int index, Engine::Sprite* sprite) {
    if (LeaderboardInstanceUI* row = Row(index, "SetIcon")) row->SetIcon(sprite);
}

void LeaderboardUI::SetNameText(int index, std::string name) {
    if (LeaderboardInstanceUI* row = Row(index, "SetNameText")) row->SetNameText(std::move(name));
}

void LeaderboardUI::SetUnique(int index, bool unique) {
    if (LeaderboardInstanceUI* row = Row(index, "SetUnique")) row->SetUnique(unique);
}

void LeaderboardUI::SetSiblingIndex(int siblingIndex) {
    // To restore the whole order, call this for 0 upwards: from rows 2, 0, 1, index 0 gives 0, 2,
    // 1 and index 1 gives 0, 1, 2.
    SetSiblingIndex(siblingIndex, siblingIndex);
}

void LeaderboardUI::SetSiblingIndex(int index, int siblingIndex) {
    LeaderboardInstanceUI* row = Row(index, "SetSiblingIndex");
    if (!row) return;
    // The place is checked apart from the row index, as either can be wrong alone: with 3 rows,
    // places 0 to 2 pass.
    if (siblingIndex < 0 || siblingIndex >= _instanceCount) {
        Engine::Log::Warning("LeaderboardUI \"" + Name() + "\".SetSiblingIndex: place " +
                             std::to_string(siblingIndex) + " is outside the list (0 to " +
                             std::to_string(_instanceCount - 1) + ")");
        return;
    }
    row->SetSiblingIndex(siblingIndex);
}

}  // namespace Bramble::Helper::UI
