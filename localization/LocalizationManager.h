// LocalizationManager: the game's texts in every language, the language shown, and the news of a
// change. One for the whole run (a persistent singleton, made on first use): it reads all four
// tables when it is made and starts in the language stored by SaveLoadManager, which on a fresh
// installation follows the device. A stored number that names no language shows English, with a
// warning, and is left in the store as it is.
//
//   LocalizationManager::Instance()->GetUIStringFromCode("NEXT_LEVEL", "Next level");
//   LocalizationManager::Instance()->SwitchCurrentLocalizationData();  // EN <-> TR, stored
//
// Labels follow changes by themselves when they carry a LocalizedTextComponent. A manager made by
// Instance() while a scene is being built (its Awake waits for the build to end) loads on the first
// question, so scene-building code gets its texts too.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "helper/GenericSingleton.h"
#include "localization/GameLanguage.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizedType.h"
#include "platform/core/Event.h"

class LocalizationManager : public Bramble::Helper::GenericSingleton<LocalizationManager> {
public:
    // Registers the singleton, then loads every language's tables and the stored language.
    void Awake() override;

    const LocalizationData& GetCurrentLocalizationData();
    GameLanguage GetCurrentLanguage();

    std::string GetTextFromCodeAndColumnName(LocalizedType type, std::string_view code,
                                             std::string_view defaultString, std::string_view columnName);
    // The "CONTENT" of a UI label's code, or defaultString (with the warning) when it has none.
    std::string GetUIStringFromCode(std::string_view code, std::string_view defaultString);
    // The "CONTENT" of a tutorial text's code, or defaultString.
    std::string GetTutorialFromCode(std::string_view code, std::string_view defaultString);

    // Shows the language, stores it at once and raises the change. A value outside the enumeration
    // is refused with a warning and changes nothing.
    void SetLocalization(GameLanguage language);
    // The next language in the cycle EN -> TR -> EN, stored and announced.
    void SwitchCurrentLocalizationData();

    // Listeners of the change, raised after every change of language.
    Engine::ListenerId AddFunctionToChangeEvent(std::function<void()> callback);
    void RemoveFunctionFromChangeEvent(Engine::ListenerId callback);
    size_t ChangeListenerCount() const { return onLanguageChanged.ListenerCount(); }

private:
    // Loads the tables and the stored language once, when this is the registered manager.
    void EnsureLoaded();
    void Apply(GameLanguage language);

    GameLanguage currentLanguage = GameLanguage::EN;
    std::map<GameLanguage, LocalizationData> localizationDatas;
    Engine::Event<> onLanguageChanged;
    int languageIndex = 0;
    bool loaded_ = false;
};
