// CurrencyParticle: one flying currency icon of a CurrencyPanel's burst: it waits a moment, pops
// out from its spawn point, flies to the panel's destination and raises OnArrived. A new Travel
// interrupts a flight at any step; the interrupted flight raises nothing.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

class CurrencyParticle : public Engine::Component {
public:
    // Takes its rectangle and image, hides the image, zeroes its local rotation and its depth.
    void Init();
    void SetTargetPosition(Engine::Vector2 position) { _targetPosition = position; }
    Engine::Vector2 TargetPosition() const { return _targetPosition; }
    // Starts a flight from firstPosition (an anchored position), ending any flight under way.
    void Travel(Engine::Vector2 firstPosition);
    bool IsFlying() const { return _travelCo.IsRunning(); }

    Engine::Event<>& OnArrived() { return _onArrived; }

private:
    Engine::Routine Fly(Engine::Vector2 firstPosition);

    Engine::RoutineHandle _travelCo;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::Image> _image;
    Engine::Vector2 _targetPosition;
    Engine::Event<> _onArrived;
};

}  // namespace Bramble::Helper::UI
