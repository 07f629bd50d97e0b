#include "platform/data/DataRegistration.h"

#include <memory>

#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TextAsset.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"

namespace Engine {

void RegisterDataComponents() {
    // Named so that files and messages use the same word; the loader refuses it as an entry.
    ComponentRegistry::Register<Transform>("Transform");
    if (!AssetDatabase::HasLoader(typeid(TextAsset)))
        AssetDatabase::RegisterLoader<TextAsset>("TextAsset", [](const std::string& path) -> Asset* {
            std::optional<std::string> text = Resources::LoadText(path);
            if (!text) return nullptr;
            return AssetDatabase::Keep(std::make_unique<TextAsset>(path, std::move(*text)));
        });
}

}  // namespace Engine
