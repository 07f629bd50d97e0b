#pragma once
// ReferencePath: how a scene or template file writes a reference to one of its own objects.
//
//   "Level/Player"       absolute: a root of the file by name, then children by name
//   "./Model", "../Stick", "."   relative to the object that holds the field
//   "Beads/Bead[2]"      the third sibling named "Bead" (0-based; needed when names repeat)
//   "Level/Player#1"     for a component field: the second component of the field's type there
//
// Names are matched exactly. In a name, '\' escapes the next character, so "/", "[", "]", "#" and
// "\" inside names are written "\/", "\[", "\]", "\#", "\\"; an escaped "\." is a name, not ".".
// A name that several siblings share must carry its index: the loader refuses an ambiguous path.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ReferencePath {
public:
    enum class Step : unsigned char { Child, Self, Parent };
    struct Segment {
        Step step = Step::Child;
        std::string name;
        int index = -1;  // -1: no [k] given
    };

    bool relative = false;
    std::vector<Segment> segments;
    int component = -1;  // -1: no #k given

    // Parses text; false with the reason in error.
    static bool Parse(std::string_view text, ReferencePath& out, std::string& error);
    // A name written as one path segment.
    static std::string EscapeName(std::string_view name);
};

}  // namespace Engine
