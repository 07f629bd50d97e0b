#include "localization/LocalizedTextComponent.h"

#include "localization/LocalizationManager.h"

void LocalizedTextComponent::Start() {
    textComponent = GetComponent<Engine::Text>();
    ListenForLanguageChanges();
    UpdateContent();
}

void LocalizedTextComponent::OnEnable() {
    // Made in code, it is enabled as it is added, before its code is set: its first frame sets it up.
    if (localizedCode.empty()) return;
    Start();
}

void LocalizedTextComponent::UpdateContent() {
    Engine::Text* label = textComponent.Get();
    if (!label) return;
    label->SetText(LocalizationManager::Instance()->GetUIStringFromCode(localizedCode, label->GetText()));
}
