#pragma once
// Text resources packed with the game: files under assets/, found by their path without extension
// ("Localization/English/UI" finds assets/Localization/English/UI.csv). The assets folder is the
// BR_ASSETS environment variable when set, else the one the build was made from; tests and the app
// may set another.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The text of the resource, or nothing when no file has that path (whatever its extension).
    // Paths that climb out of the assets folder ("..") are refused.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file behind a resource path, or nothing.
    static std::optional<std::string> Find(std::string_view path);

    static const std::string& Root();
    static void SetRoot(std::string root);
};

}  // namespace Engine
