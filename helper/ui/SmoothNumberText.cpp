#include "helper/ui/SmoothNumberText.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Bramble::Helper::UI {

void SmoothNumberText::Fields(Engine::Reflector& r) {
    r.Field("_isSpeedBased", _isSpeedBased);
    r.Field("_speed", _speed);
}

void SmoothNumberText::Awake() {
    _textComponent = GetComponent<Engine::Text>();
}

void SmoothNumberText::OnDestroy() {
    // The count belongs to the object; this kills it also when only the component goes.
    _smoothTween.Kill();
}

void SmoothNumberText::SetPoints(int points) {
    _targetPoints = points;
    _smoothTween.Kill();
    Engine::Ref<SmoothNumberText> self(this);
    // The count's target is the counter's object: it ends with the object, and Tweens::Kill(object)
    // finds it. Punches of the label go on its Transform, so ending those never ends the count.
    _smoothTween = Engine::Tweens::To<int>([self]() { return self ? self->_points : 0; },
                                           [self](int value) {
                                               if (SmoothNumberText* s = self.Get()) {
                                                   s->_points = value;
                                                   s->UpdateText();
                                               }
                                           },
                                           _targetPoints, _speed, GetGameObject());
    if (_isSpeedBased) _smoothTween.SetSpeedBased();
}

void SmoothNumberText::SetPointsInstantly(int points) {
    _smoothTween.Kill();
    _targetPoints = points;
    _points = points;
    UpdateText();
}

void SmoothNumberText::UpdateText() {
    if (Engine::Text* label = _textComponent.Get())
        label->SetText(GameUtility::FormatFloatToReadableString(static_cast<float>(_points)));
}

}  // namespace Bramble::Helper::UI
