/*
 * Registers the Transform's name and a text asset loader that tells a missing file from one that
 * can't be read.
 */
#include "platform/data/DataRegistration.h"

#include <memory>
#include <stdexcept>

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TextAsset.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"

namespace Engine {

void RegisterDataComponents() {
    // Named so that files and messages use the same word; the loader refuses it as an entry.
    ComponentRegistry::Register<Transform>("Transform");
    // The guard keeps a second call from registering the loader again.
    if (!AssetDatabase::HasLoader(typeid(TextAsset)))
        AssetDatabase::RegisterLoader<TextAsset>("TextAsset", [](const std::string& path) -> Asset* {
            Resources::Lookup found = Resources::LookUp(path, ResourceKinds::Text);
            if (found.missing) return nullptr;
            // Starts as the lookup's own reason, which is what gets thrown when there is no file;
            // otherwise ReadFile can put its reason here.
            std::string error = found.error;
            std::optional<std::string> text =
                found.file ? Resources::ReadFile(*found.file, &error) : std::nullopt;
            if (!text) throw std::runtime_error(error);
            return AssetDatabase::Keep(std::make_unique<TextAsset>(path, std::move(*text)));
        });
}

}  // namespace Engine
