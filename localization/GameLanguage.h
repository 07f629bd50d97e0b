// GameLanguage: the languages the game's texts are written in. The member names are the folder
// names of the tables ("Localization/TR/UI") and the names in messages and scene files.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/Reflector.h"

enum class GameLanguage { EN = 0, TR = 1 };

// How many languages there are: the cycle of LocalizationManager::SwitchCurrentLocalizationData.
inline constexpr int kGameLanguageCount = 2;

inline std::span<const Engine::EnumName> EnumNamesOf(GameLanguage) {
    static constexpr Engine::EnumName names[] = {{"EN", 0}, {"TR", 1}};
    return names;
}

// "EN", "TR"; "?" for a value outside the enumeration.
inline std::string_view NameOf(GameLanguage language) {
    switch (language) {
        case GameLanguage::EN:
            return "EN";
        case GameLanguage::TR:
            return "TR";
    }
    return "?";
}

// Whether a stored number names a language.
inline bool IsGameLanguage(int value) {
    return value >= 0 && value < kGameLanguageCount;
}
