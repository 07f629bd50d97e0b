#include "platform/animation/AnimationRegistration.h"

#include <filesystem>
#include <optional>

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
        std::optional<std::string> file = Resources::Find(path);
        std::optional<std::string> text = Resources::LoadText(path);
        if (!file || !text) return nullptr;
        auto clip = AnimationClip::FromJson(*text, *file);
        clip->SetName(std::filesystem::path(path).filename().string());
        clip->SetPath(path);
        return AssetDatabase::Keep(std::move(clip));
    });
}

}  // namespace Engine
