/*
 * Registers Transform and the text asset loader, then hands over to the physics, render, audio and
 * path layers for their own types, so one call covers them together.
 */
#include "platform/data/EngineRegistration.h"

#include <memory>

#include "platform/audio/AudioRegistration.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TextAsset.h"
#include "platform/path/PathRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"

namespace Engine {

void RegisterEngineComponents() {
    // Named so that files and messages use the same word; the loader refuses it as an entry.
    ComponentRegistry::Register<Transform>("Transform");
    // The loader is added once; a repeated call finds it and goes on to the layers below.
    if (!AssetDatabase::HasLoader(typeid(TextAsset)))
        AssetDatabase::RegisterLoader<TextAsset>("TextAsset", [](const std::string& path) -> Asset* {
            std::optional<std::string> text = Resources::LoadText(path);
            // No text means no asset: the loader answers null rather than keeping an empty
            // TextAsset.
            if (!text) return nullptr;
            return AssetDatabase::Keep(std::make_unique<TextAsset>(path, std::move(*text)));
        });
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterPathComponents();
}

}  // namespace Engine
