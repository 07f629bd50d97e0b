#pragma once
// ResourceKind: one kind of asset file found by path without extension, named by the extensions it
// reads. A lookup of that kind sees only those files, so a stray "level.bak" beside "level.json" is
// never taken for the level, and two files of the kind for one path ("notes.txt", "notes.csv") are
// an error naming both rather than a silent choice.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

struct ResourceKind {
    std::string_view name;                         // as messages say it: "scene", "template" ...
    std::array<std::string_view, 4> extensions{};  // with the dot, lower case; unused slots empty

    // True for an extension of this kind, in any letter case (".JSON" is a JSON file too).
    bool Reads(std::string_view extension) const;
    // ".json" or ".txt, .csv, .json or .xml", for messages.
    std::string ExtensionList() const;
};

// The kinds the engine reads.
namespace ResourceKinds {
inline constexpr ResourceKind Scene{"scene", {".json"}};
inline constexpr ResourceKind Template{"template", {".json"}};
inline constexpr ResourceKind Text{"text", {".txt", ".csv", ".json", ".xml"}};
inline constexpr ResourceKind Clip{"clip", {".json"}};
inline constexpr ResourceKind Font{"font", {".ttf", ".otf"}};
inline constexpr ResourceKind Sound{"sound", {".wav"}};
}  // namespace ResourceKinds

}  // namespace Engine
