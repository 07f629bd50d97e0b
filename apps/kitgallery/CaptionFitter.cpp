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
    constexpr int kSmallest = 18;
    label->SetFontSize(largest_);
    while (label->FontSize() > kSmallest && label->PreferredWidth() > room)
        label->SetFontSize(label->FontSize() - 2);
}

}  // namespace KitGallery
