/*
 * Registers the player component and a loader that turns a resource path into a clip: it looks up
 * the file, reads and parses the text, names the clip and hands it to the asset database to keep.
 */
#include "platform/animation/AnimationRegistration.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/system/Resources.h"

namespace Engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<AnimationPlayer>("AnimationPlayer");
    if (AssetDatabase::HasLoader(typeid(AnimationClip))) return;
    AssetDatabase::RegisterLoader<AnimationClip>("AnimationClip", [](const std::string& path) -> Asset* {
        Resources::Lookup found = Resources::LookUp(path, ResourceKinds::Clip);
        // A missing resource gives null, while any other failed look-up or read throws with its
        // reason.
        if (found.missing) return nullptr;
        const std::optional<std::string>& file = found.file;
        std::string error = found.error;
        std::optional<std::string> text = file ? Resources::ReadFile(*file, &error) : std::nullopt;
        if (!text) throw std::runtime_error(error);
        auto clip = AnimationClip::FromJson(*text, *file);
        // The name is the last part of the path: "clips/Idle" gives "Idle".
        clip->SetName(std::filesystem::path(path).filename().string());
        clip->SetPath(path);
        return AssetDatabase::Keep(std::move(clip));
    });
}

}  // namespace Engine
