#include "apps/kitgallery/CaptionFitter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace KitGallery {

void CaptionFitter::Awake() {
    label_ = GetComponent<Engine::Text>();
    if (Engine::Text* label = label_.Get()) largest_ = label->FontSize();
}

void CaptionFitter::LateUpdate() {
    Engine::Text* label = label_.Get();
    if (!label || label->GetText() == fitted_) return;
    fitted_ = label->GetText();
    const Engine::RectTransform* rect = label->GetRectTransform();
    if (!rect) return;
    const float room = rect->Size().x * 0.9f;
    constexpr int kSmallest = 24;
    const int needed = label->FontSizeToFit(room, largest_);
    // Rounded down to one of a few steps, so that the captions of a page share a few glyph atlases
    // (every size drawn bakes one of its own).
    label->SetFontSize(needed >= largest_ ? largest_ : needed >= 34 ? 34 : needed >= 28 ? 28 : kSmallest);
}

}  // namespace KitGallery
