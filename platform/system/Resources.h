#pragma once
// Text resources and asset files packed with the game: files under assets/, found by their path
// without extension ("Localization/EN/UI" finds assets/Localization/EN/UI.csv). Each kind of asset
// names the extensions it reads (ResourceKind); files of other extensions are ignored, and two
// files of one kind for one path are an error naming both. A folder is read once and kept until it
// changes, so loading many files from one folder costs one listing, not one per file.
//
// The assets folder is the BR_ASSETS environment variable when set, else the one the build was
// made from; tests and the app may set another.

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/ResourceKind.h"

namespace Engine {

class Resources {
public:
    // What a lookup found: the file when exactly one fits, else why not.
    struct Lookup {
        std::optional<std::string> file;
        std::string error;
        bool missing = false;  // no file fits (as against two that do, or a path out of bounds)
    };
    static Lookup LookUp(std::string_view path, const ResourceKind& kind);

    // The file behind a resource path: the path itself when it names a file of the kind, else the
    // path with one of the kind's extensions. Nothing when there is no such file, when there are two
    // (the reason names both), or for a path that climbs out of the assets folder (".." or absolute).
    // The reason goes to error when given; else a fault other than absence is logged.
    static std::optional<std::string> Find(std::string_view path, const ResourceKind& kind,
                                           std::string* error = nullptr);
    // The text of the resource, found as Find does; nothing with the reason as Find gives it, or
    // when the file cannot be read.
    static std::optional<std::string> LoadText(std::string_view path,
                                               const ResourceKind& kind = ResourceKinds::Text,
                                               std::string* error = nullptr);
    // The whole text of a file Find gave; nothing (the reason in error, else logged) when it cannot
    // be read.
    static std::optional<std::string> ReadFile(const std::string& file, std::string* error = nullptr);

    // How messages name a resource: its path with the extension of the file found for it
    // ("templates/bead" found as .../templates/bead.json: "templates/bead.json").
    static std::string Label(std::string_view path, const std::string& file);

    static const std::string& Root();
    static void SetRoot(std::string root);
};

}  // namespace Engine
