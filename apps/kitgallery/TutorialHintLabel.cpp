/*
 * Looks up the tutorial text for its code at the start and after a language change, passing the
 * text now shown as the fallback.
 */
#include "apps/kitgallery/TutorialHintLabel.h"

#include "localization/LocalizationManager.h"
#include "platform/scene/GameObject.h"

namespace KitGallery {

void TutorialHintLabel::Start() {
    label_ = GetComponent<Engine::Text>();
    ListenForLanguageChanges();
    UpdateContent();
}

void TutorialHintLabel::UpdateContent() {
    if (Engine::Text* label = label_.Get())
        label->SetText(
            LocalizationManager::Instance()->GetTutorialFromCode(LocalizedCode(), label->GetText()));
}

}  // namespace KitGallery
