/*
 * Ties the names AudioSource and AudioClip to the code behind them.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents() {
    // Buttons wired in scene files play and stop sounds through these.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetMute", &AudioSource::SetMute);
    // The check lets a repeated call leave the loader already in place. The lambda hands the clip
    // back as its Asset base, null when Load fails.
    if (!AssetDatabase::HasLoader(typeid(AudioClip)))
        AssetDatabase::RegisterLoader<AudioClip>(
            "AudioClip", [](const std::string& path) -> Asset* { return AudioClip::Load(path); });
}

}  // namespace Engine
