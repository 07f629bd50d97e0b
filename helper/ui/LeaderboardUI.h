// LeaderboardUI: a short ranking list: `_instanceCount` rows copied from a row template under its
// own transform when it is made, refilled afterwards, never more or fewer. Rows are addressed by the
// order they were made in; moving a row (SetSiblingIndex) changes its place in the layout, not its
// index.
//
//   board->SetPoints(0, 1200); board->SetUnique(2, true);   // row 2 is the player's
//   board->SetSiblingIndex(2, 0);                             // ... who now leads the list
//
// An index outside the rows changes nothing and says so in the log.
#pragma once

#include <string>
#include <vector>

#include "helper/ui/LeaderboardInstanceUI.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::UI {

class LeaderboardUI : public Engine::Component {
public:
    // "_instanceCount", "_instancePrefab".
    void Fields(Engine::Reflector& r) override;
    // Makes the rows.
    void Awake() override;
    // The editor fields, for boards built in code (inside a World::ConstructionScope, so that the
    // board makes its rows from them when it wakes).
    void SetRows(Engine::GameObject* rowTemplate, int count) {
        _instancePrefab = rowTemplate;
        _instanceCount = count;
    }

    void SetPoints(int index, int points);
    void SetIcon(int index, Engine::Sprite* sprite);
    void SetNameText(int index, std::string name);
    void SetUnique(int index, bool unique);
    // Puts row siblingIndex at layout position siblingIndex (back where it was made).
    void SetSiblingIndex(int siblingIndex);
    // Moves row index to layout position siblingIndex (0 is the top), the others closing up.
    void SetSiblingIndex(int index, int siblingIndex);

    int GetInstanceCount() const { return _instanceCount; }
    // Row index, or nullptr outside the rows.
    LeaderboardInstanceUI* GetInstance(int index) const;

private:
    LeaderboardInstanceUI* Row(int index, const char* operation) const;

    int _instanceCount = 3;
    Engine::Ref<Engine::GameObject> _instancePrefab;
    std::vector<Engine::Ref<LeaderboardInstanceUI>> _instances;
};

}  // namespace Bramble::Helper::UI
