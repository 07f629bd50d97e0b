/*
 * Passes a fill ratio and a colour on to an image and rewrites a percent label from that image
 * each frame. The label reads the image's own fill, so a fill changed by other means than SetRatio
 * shows as well.
 */
#include "helper/ui/RatioBarVertical.h"

#include <string>

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::UI {

void RatioBarVertical::Fields(Engine::Reflector& r) {
    r.Field("_percentText", _percentText);
}

void RatioBarVertical::Init() {
    _image = GetComponent<Engine::Image>();
}

// Looks the image up on first need, so the setters work before Init; a lookup that found nothing
// is tried again on the next call.
Engine::Image* RatioBarVertical::Bar() {
    if (!_image) Init();
    return _image.Get();
}

void RatioBarVertical::SetRatio(float ratio) {
    if (Engine::Image* image = Bar()) image->SetFillAmount(ratio);
}

void RatioBarVertical::SetColor(Engine::Color color) {
    if (Engine::Image* image = Bar()) image->SetColor(color);
}

void RatioBarVertical::Update() {
    Engine::Image* image = Bar();
    Engine::Text* label = _percentText.Get();
    if (!image || !label) return;
    // A fill of 0.29 is 28.999998 percent in single precision: the nudge keeps it at %29 while
    // still truncating 0.457 to %45.
    const int percent = static_cast<int>(image->FillAmount() * 100.0f + 1e-3f);
    label->SetText("%" + std::to_string(percent));
}

}  // namespace Bramble::Helper::UI
