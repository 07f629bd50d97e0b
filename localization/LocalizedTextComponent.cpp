#include "localization/LocalizedTextComponent.h"

#include "localization/LocalizationManager.h"

void LocalizedTextComponent::Start() {
    textComponent = GetComponent<Engine::Text>();
    ListenForLanguageChanges();
    UpdateContent();
}

void LocalizedTextComponent::UpdateContent() {
    Engine::Text* label = textComponent.Get();
    if (!label) return;
    label->SetText(LocalizationManager::Instance()->GetUIStringFromCode(localizedCode, label->GetText()));
}
