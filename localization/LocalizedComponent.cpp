#include "localization/LocalizedComponent.h"

#include "localization/LocalizationManager.h"
#include "platform/data/Reflector.h"

void LocalizedComponent::Fields(Engine::Reflector& r) {
    r.Field("localizedType", localizedType);
    r.Field("localizedCode", localizedCode);
    r.Field("specificColumnName", specificColumnName);
    r.Field("localizedColumnName", localizedColumnName);
}

void LocalizedComponent::ListenForLanguageChanges() {
    if (onChangeAction != 0) return;
    Engine::Ref<LocalizedComponent> self(this);
    onChangeAction = LocalizationManager::Instance()->AddFunctionToChangeEvent([self] {
        if (LocalizedComponent* c = self.Get()) c->UpdateContent();
    });
}

void LocalizedComponent::OnDestroy() {
    if (onChangeAction == 0) return;
    // The manager may be gone already when the world ends: then there is nothing to leave, and
    // nothing must be made for it.
    if (LocalizationManager* manager = LocalizationManager::InstanceIfExists())
        manager->RemoveFunctionFromChangeEvent(onChangeAction);
    onChangeAction = 0;
}
