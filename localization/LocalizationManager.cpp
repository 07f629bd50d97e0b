/*
 * Holds every language's tables and the choice of the one shown, loading them lazily: the getters
 * and the language changes go through EnsureLoaded first. Text lookups pass to the current
 * language's LocalizationData. An accepted change of language ends in Apply, which updates the
 * members, stores the number and then calls the listeners.
 */
#include "localization/LocalizationManager.h"

#include "helper/SaveLoadManager.h"
#include "platform/core/Log.h"

void LocalizationManager::Awake() {
    if (!RegisterInstance()) return;
    EnsureLoaded();
}

void LocalizationManager::EnsureLoaded() {
    // An unregistered manager leaves loaded_ false, so a later call tries again once it has become
    // the registered one.
    if (loaded_ || InstanceIfExists() != this) return;
    // Set before the loading, so that a call arriving back here meanwhile returns at once instead
    // of loading twice.
    loaded_ = true;
    for (int i = 0; i < kGameLanguageCount; ++i) {
        const auto language = static_cast<GameLanguage>(i);
        localizationDatas.emplace(language, LocalizationData(language));
    }
    const int stored = Bramble::Helper::SaveLoadManager::Instance().GetLanguage();
    // Checked before the cast: 0 and 1 pass, while 2 or -1 would match no key in
    // localizationDatas.
    if (IsGameLanguage(stored)) {
        currentLanguage = static_cast<GameLanguage>(stored);
    } else {
        Engine::Log::Warning("The stored language " + std::to_string(stored) +
                             " (\"LANGUAGE\") is none of the game's languages; showing EN");
        currentLanguage = GameLanguage::EN;
    }
    languageIndex = static_cast<int>(currentLanguage);
}

GameLanguage LocalizationManager::GetCurrentLanguage() {
    EnsureLoaded();
    return currentLanguage;
}

const LocalizationData& LocalizationManager::GetCurrentLocalizationData() {
    EnsureLoaded();
    auto it = localizationDatas.find(currentLanguage);
    if (it != localizationDatas.end()) return it->second;
    // A manager that lost its registration to another never loaded tables: it answers as an empty
    // English one would, with every default.
    static const LocalizationData none = [] {
        Engine::Log::Warning("A LocalizationManager that is not the registered one was asked for a text");
        return LocalizationData(GameLanguage::EN);
    }();
    return none;
}

std::string LocalizationManager::GetTextFromCodeAndColumnName(LocalizedType type, std::string_view code,
                                                              std::string_view defaultString,
                                                              std::string_view columnName) {
    return GetCurrentLocalizationData().GetValueByCode(type, code, defaultString, columnName);
}

std::string LocalizationManager::GetUIStringFromCode(std::string_view code, std::string_view defaultString) {
    return GetTextFromCodeAndColumnName(LocalizedType::UI, code, defaultString, "CONTENT");
}

std::string LocalizationManager::GetTutorialFromCode(std::string_view code, std::string_view defaultString) {
    return GetTextFromCodeAndColumnName(LocalizedType::Tutorial, code, defaultString, "CONTENT");
}

void LocalizationManager::SetLocalization(GameLanguage language) {
    if (!IsGameLanguage(static_cast<int>(language))) {
        Engine::Log::Warning("SetLocalization: " + std::to_string(static_cast<int>(language)) +
                             " is none of the game's languages; the language stays " +
                             std::string(NameOf(currentLanguage)));
        return;
    }
    Apply(language);
}

void LocalizationManager::SwitchCurrentLocalizationData() {
    EnsureLoaded();
    // From EN this gives (0 + 1) % 2 = 1, TR; from TR (1 + 1) % 2 = 0, EN. The loading has to come
    // first, since languageIndex is 0 until the stored language is read.
    Apply(static_cast<GameLanguage>((languageIndex + 1) % kGameLanguageCount));
}

// Applying the language already shown still stores it and raises the event again.
void LocalizationManager::Apply(GameLanguage language) {
    EnsureLoaded();
    currentLanguage = language;
    languageIndex = static_cast<int>(language);
    Bramble::Helper::SaveLoadManager::Instance().SetLanguage(languageIndex);
    // Comes last because listeners such as LocalizedTextComponent ask this manager for their text
    // during the call; raised before currentLanguage is set, they would show the old language.
    onLanguageChanged.Invoke();
}

Engine::ListenerId LocalizationManager::AddFunctionToChangeEvent(std::function<void()> callback) {
    // The caller must keep the returned id, as it is the only handle RemoveFunctionFromChangeEvent
    // takes.
    return onLanguageChanged.Add(std::move(callback));
}

void LocalizationManager::RemoveFunctionFromChangeEvent(Engine::ListenerId callback) {
    onLanguageChanged.Remove(callback);
}
