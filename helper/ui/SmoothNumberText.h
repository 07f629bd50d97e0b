// SmoothNumberText: a counter label that counts to a new value through whole numbers, in a time
// (`_speed` seconds) or at a rate (`_speed` per second when `_isSpeedBased`), shown in the kit's
// compact form (1234 reads 1.23K). A new count starts from the value the last one reached.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class SmoothNumberText : public Engine::Component {
public:
    // "_isSpeedBased", "_speed".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // Counts from the shown value to points.
    void SetPoints(int points);
    // Stops any count and shows points now.
    void SetPointsInstantly(int points);
    // Shows the current value on the label, when there is one.
    void UpdateText();
    // The editor fields, for counters built in code: a duration in seconds, or a rate per second.
    void SetSpeed(float speed, bool speedBased) {
        _speed = speed;
        _isSpeedBased = speedBased;
    }

    int Points() const { return _points; }
    int TargetPoints() const { return _targetPoints; }
    bool IsCounting() const { return _smoothTween.IsActive(); }

private:
    bool _isSpeedBased = false;
    float _speed = 1;
    int _targetPoints = 0;
    int _points = 0;
    Engine::Tween _smoothTween;
    Engine::Ref<Engine::Text> _textComponent;
};

}  // namespace Bramble::Helper::UI
