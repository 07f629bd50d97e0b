// CursorLoopUI: a marker that sweeps back and forth between two anchored positions for as long as
// it is enabled, whose progress along x can be read at any moment (timing games: stop the cursor
// in the green zone).
#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

class CursorLoopUI : public Engine::Component {
public:
    // "_startPos", "_endPos", "_speed" (units per second), "_ease".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    // Restarts the sweep from `_startPos`, each leg at `_speed` with `_ease`.
    void OnEnable() override;

    // The editor fields, for cursors built in code; a sweep under way restarts with them.
    void SetSweep(Engine::Vector2 startPos, Engine::Vector2 endPos, float speed, Engine::Ease ease);

    // 0 at the start, 1 at the end: (x - start.x) / (end.x - start.x); 0 when the two share their x,
    // where there is no progress along x to tell.
    float GetRatioX() const;

private:
    Engine::Vector2 _startPos;
    Engine::Vector2 _endPos;
    float _speed = 100;
    Engine::Ease _ease = Engine::Ease::Linear;
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace Bramble::Helper::UI
