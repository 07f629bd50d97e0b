// The names that scene files use for the key codes, declared next to each enum so that every field
// of such a type reads and writes by name, whichever headers a component includes.

#include <string>
#include <vector>

#include "platform/data/Reflector.h"
#include "platform/input/KeyCode.h"

namespace Engine {

std::span<const EnumName> EnumNamesOf(KeyCode) {
    // KeyCodeName gives views that may not end in a zero: keep copies that do.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"None"};
        for (KeyCode k : AllKeyCodes())
            t.emplace_back(KeyCodeName(k));
        return t;
    }();
    static const std::vector<EnumName> names = [] {
        std::vector<EnumName> n{{texts[0].c_str(), int(KeyCode::None)}};
        size_t i = 1;
        for (KeyCode k : AllKeyCodes())
            n.push_back({texts[i++].c_str(), int(k)});
        return n;
    }();
    return names;
}

}  // namespace Engine
