#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/system/Resources.h"

namespace Engine {

namespace {

// Clips live for the whole run; the cache owns them.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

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
    clip->channels_ = channels < 1 ? 1 : (channels > 2 ? 2 : channels);
    Made().push_back(std::move(clip));
    return Made().back().get();
}

AudioClip* AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string resource(path);
    if (resource.size() > 4 && resource.compare(resource.size() - 4, 4, ".wav") == 0)
        resource.resize(resource.size() - 4);
    std::string why;
    std::optional<std::string> found = Resources::Find(resource, ResourceKinds::Sound, &why);
    if (!found) {
        Log::Error("audio clip " + std::string(path) + ": " + why);
        return nullptr;
    }
    const std::string& file = *found;
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &data, &length)) {
        Log::Error("audio clip " + std::string(path) + ": " + file + " is not a readable WAV file (" +
                   SDL_GetError() + ")");
        return nullptr;
    }
    int channels = format.channels >= 2 ? 2 : 1;
    // Bring every format to signed 16 bit at the file's own rate.
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                  Uint8(channels), format.freq);
    std::vector<int16_t> samples;
    if (built < 0) {
        SDL_FreeWAV(data);
        Log::Error("audio clip " + std::string(path) + ": unsupported sample format in " + file);
        return nullptr;
    }
    std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    size_t bytes = length;
    if (built > 0) {
        cvt.len = int(length);
        cvt.buf = buffer.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("audio clip " + std::string(path) + ": cannot convert " + file + " (" +
                       SDL_GetError() + ")");
            return nullptr;
        }
        bytes = size_t(cvt.len_cvt);
    }
    samples.resize(bytes / 2);
    std::memcpy(samples.data(), buffer.data(), samples.size() * 2);

    std::unique_ptr<AudioClip> clip(new AudioClip());
    size_t slash = resource.find_last_of('/');
    clip->name_ = slash == std::string::npos ? resource : resource.substr(slash + 1);
    clip->SetPath(resource);
    clip->samples_ = std::move(samples);
    clip->frequency_ = format.freq;
    clip->channels_ = channels;
    AudioClip* raw = clip.get();
    cache.emplace(std::string(path), std::move(clip));
    return raw;
}

}  // namespace Engine
