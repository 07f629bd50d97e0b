/*
 * Turns WAV files or samples already in memory into clips that callers hold as plain pointers.
 * Load checks a cache, finds and reads the file, decodes it and stores the result under the path
 * as it was asked for; Create wraps the samples it is given. Two function-local statics own the
 * clips, and nothing here removes one.
 */
#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"

namespace Engine {

namespace {

// Clips live for the whole run; the cache owns them.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// Holds the clips from Create apart from the cache, so Load does not find them and several may
// share a name. Storing pointers keeps each clip at its address when the vector grows.
std::vector<std::unique_ptr<AudioClip>>& Made() {
    static std::vector<std::unique_ptr<AudioClip>> made;
    return made;
}

}  // namespace

AudioClip::~AudioClip() = default;

AudioClip* AudioClip::Create(std::string name, std::vector<int16_t> samples, int frequency, int channels) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    clip->frequency_ = frequency;
    // Held to 1 or 2: 0 becomes 1 and 6 becomes 2.
    clip->channels_ = channels < 1 ? 1 : (channels > 2 ? 2 : channels);
    Made().push_back(std::move(clip));
    return Made().back().get();
}

AudioClip* AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string resource(path);
    // Drops the extension, so sounds/click.wav is looked up as sounds/click.
    if (resource.size() > 4 && resource.compare(resource.size() - 4, 4, ".wav") == 0)
        resource.resize(resource.size() - 4);
    std::string why;
    std::optional<std::string> found = Resources::Find(resource, ResourceKinds::Sound, &why);
    if (!found) {
        // A failure is not cached, so the next Load of this path tries again.
        Log::Error("audio clip " + std::string(path) + ": " + why);
        return nullptr;
    }
    const std::string& file = *found;
    const std::optional<std::string> bytes = Resources::ReadFile(file, &why);
    WavReader::Sound sound;
    if (!bytes || !WavReader::Read(*bytes, sound, why)) {
        Log::Error("audio clip " + std::string(path) + ": " + file + " is not a readable WAV file (" + why +
                   ")");
        return nullptr;
    }

    std::unique_ptr<AudioClip> clip(new AudioClip());
    size_t slash = resource.find_last_of('/');
    clip->name_ = slash == std::string::npos ? resource : resource.substr(slash + 1);
    clip->SetPath(resource);
    clip->samples_ = std::move(sound.samples);
    clip->frequency_ = sound.frequency;
    clip->channels_ = sound.channels;
    AudioClip* raw = clip.get();
    cache.emplace(std::string(path), std::move(clip));
    return raw;
}

}  // namespace Engine
