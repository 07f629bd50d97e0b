#include "apps/kitgallery/IdleIncomeFormat.h"

#include "localization/LocalizationManager.h"
#include "platform/scene/GameObject.h"

namespace KitGallery {

void IdleIncomeFormat::Start() {
    button_ = GetComponent<SimpleIdleButton>();
    ListenForLanguageChanges();
    UpdateContent();
}

void IdleIncomeFormat::UpdateContent() {
    SimpleIdleButton* button = button_.Get();
    if (!button) return;
    button->SetIncomeFormat(
        LocalizationManager::Instance()->GetUIStringFromCode(LocalizedCode(), button->IncomeFormat()));
    // Shown now, not on the button's next frame: every label changes in the frame of the switch.
    button->UpdateView();
}

}  // namespace KitGallery
