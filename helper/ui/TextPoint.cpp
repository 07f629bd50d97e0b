/*
 * Forwards text and visibility to a referenced label and does nothing without one; hiding disables
 * the label component, not its object.
 */
#include "helper/ui/TextPoint.h"

#include "platform/data/Reflector.h"

namespace Bramble::Helper::UI {

void TextPoint::Fields(Engine::Reflector& r) {
    r.Field("_textComponent", _textComponent);
}

void TextPoint::SetText(std::string text) {
    if (Engine::Text* label = _textComponent.Get()) label->SetText(std::move(text));
}

void TextPoint::SetTextActive(bool active) {
    if (Engine::Text* label = _textComponent.Get()) label->SetEnabled(active);
}

}  // namespace Bramble::Helper::UI
