#pragma once
// Placeholder until the preference store lands.

#include <string>

namespace Engine {

class PreferenceStore {
public:
    PreferenceStore(std::string folder, bool persistent) {
        (void)folder;
        (void)persistent;
    }
    void Flush() {}
};

}  // namespace Engine
