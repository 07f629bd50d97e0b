/*
 * Compares extensions with the kind's slots and spells the used slots out for messages.
 */
#include "platform/system/ResourceKind.h"

#include <cctype>

namespace Engine {

bool ResourceKind::Reads(std::string_view extension) const {
    for (std::string_view e : extensions) {
        // Skipping empty slots keeps a file without an extension from matching one.
        if (e.empty() || e.size() != extension.size()) continue;
        bool same = true;
        for (size_t i = 0; i < e.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(extension[i])) == e[i];
        if (same) return true;
    }
    return false;
}

std::string ResourceKind::ExtensionList() const {
    size_t n = 0;
    // Counting stops at the first empty slot, so used slots must come first.
    while (n < extensions.size() && !extensions[n].empty())
        ++n;
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) out += i + 1 == n ? " or " : ", ";
        out += extensions[i];
    }
    return out;
}

}  // namespace Engine
