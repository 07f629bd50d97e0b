/*
 * Ties the component names to their classes in the registry; a name changed here no longer matches
 * the scene files that use it.
 */
#include "localization/LocalizationRegistration.h"

#include "localization/LocalizationManager.h"
#include "localization/LocalizedTextComponent.h"
#include "platform/data/ComponentRegistry.h"

void RegisterLocalizationComponents() {
    Engine::ComponentRegistry::Register<LocalizationManager>("LocalizationManager")
        .Method("SwitchCurrentLocalizationData", &LocalizationManager::SwitchCurrentLocalizationData);
    Engine::ComponentRegistry::Register<LocalizedTextComponent>("LocalizedTextComponent");
}
