// LocalizedType: which of a language's two tables a text comes from: the UI labels or the tutorial
// texts. The member names are the tables' file names ("Localization/EN/Tutorial").
#pragma once

#include <span>
#include <string_view>

#include "platform/data/Reflector.h"

enum class LocalizedType { UI = 0, Tutorial = 1 };

inline std::span<const Engine::EnumName> EnumNamesOf(LocalizedType) {
    static constexpr Engine::EnumName names[] = {{"UI", 0}, {"Tutorial", 1}};
    return names;
}

// "UI", "Tutorial"; the number itself for a value outside the enumeration (it names no table).
inline std::string NameOf(LocalizedType type) {
    switch (type) {
        case LocalizedType::UI:
            return "UI";
        case LocalizedType::Tutorial:
            return "Tutorial";
    }
    return std::to_string(static_cast<int>(type));
}
