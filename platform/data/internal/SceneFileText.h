#pragma once
// SceneFileText: the keys of scene-file objects and actions, and the small text helpers that the
// scene-file readers share for their messages. Internal to platform/.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/FloatText.h"
#include "platform/data/JsonDocument.h"

namespace Engine::SceneFileText {

inline constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                                   "rotation", "scale", "components", "children", "template"};
inline constexpr std::string_view kActionKeys[] = {"target", "component", "method", "argument"};

template <size_t N>
bool OneOf(std::string_view key, const std::string_view (&set)[N]) {
    for (std::string_view k : set)
        if (k == key) return true;
    return false;
}

template <size_t N>
std::string ListOf(const std::string_view (&set)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += set[i];
    }
    return out;
}

inline std::string NumberText(double d) {
    return Base::FloatText::Shortest(d);
}

inline std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The first key that an object repeats, or empty.
inline std::string_view RepeatedKey(JsonDocument::Value obj) {
    size_t n = obj.Size();
    if (n < 2) return {};
    if (n <= 16) {
        for (size_t i = 1; i < n; ++i)
            for (size_t j = 0; j < i; ++j)
                if (obj.KeyAt(i) == obj.KeyAt(j)) return obj.KeyAt(i);
        return {};
    }
    std::vector<std::string_view> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = obj.KeyAt(i);
    std::sort(keys.begin(), keys.end());
    for (size_t i = 1; i < n; ++i)
        if (keys[i] == keys[i - 1]) return keys[i];
    return {};
}

}  // namespace Engine::SceneFileText
