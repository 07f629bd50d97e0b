#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    if (!AssetDatabase::HasLoader(typeid(AudioClip)))
        AssetDatabase::RegisterLoader<AudioClip>(
            "AudioClip", [](const std::string& path) -> Asset* { return AudioClip::Load(path); });
}

}  // namespace Engine
