/*
 * Moves an image vertically each frame to follow the fill of another image, and can show or hide
 * it through its alpha.
 */
#include "helper/ui/RatioPlacerUI.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

void RatioPlacerUI::Fields(Engine::Reflector& r) {
    r.Field("_targetImage", _targetImage);
    r.Field("_offsetY", _offsetY);
    r.Field("_maxHeight", _maxHeight);
}

void RatioPlacerUI::Awake() {
    _image = GetComponent<Engine::Image>();
}

void RatioPlacerUI::Update() {
    const Engine::Image* target = _targetImage.Get();
    Engine::Image* image = _image.Get();
    if (!target || !image) return;
    Engine::RectTransform* rect = image->GetRectTransform();
    if (!rect) return;
    // Starts from the current position so that x is kept. With a maximum height of 200, a fill of
    // 0.25 and an offset of 10, y becomes 60.
    Engine::Vector2 at = rect->AnchoredPosition();
    at.y = _maxHeight * target->FillAmount() + _offsetY;
    rect->SetAnchoredPosition(at);
}

void RatioPlacerUI::SetImageActive(bool active) {
    if (Engine::Image* image = _image.Get()) GameUtility::ChangeAlphaImage(image, active ? 1.0f : 0.0f);
}

}  // namespace Bramble::Helper::UI
