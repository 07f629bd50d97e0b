#pragma once
// AudioClip: a decoded sound (16-bit PCM, mono or stereo) loaded from a WAV file under assets/
// ("sounds/click" is assets/sounds/click.wav), an asset that scene files name by that path. A clip's
// name is its file name without extension ("click"). Clips are loaded once and kept for the run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Asset.h"

namespace Engine {

class AudioClip : public Asset {
public:
    // The clip at assets/<path>.wav ("sounds/click"), loaded on first use; nullptr (and a logged
    // error naming the file) when it is missing or not a readable WAV file.
    static AudioClip* Load(std::string_view path);
    // A clip made in code (tests, generated tones).
    static AudioClip* Create(std::string name, std::vector<int16_t> samples, int frequency, int channels);

    // The clip's name: its file name without extension ("click"), or the name it was made with.
    const std::string& Name() const { return name_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    size_t Frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    float Length() const { return frequency_ > 0 ? float(Frames()) / float(frequency_) : 0.0f; }
    const std::vector<int16_t>& Samples() const { return samples_; }

    // The OpenAL buffer, made when a device first needs it (0 without a device).
    unsigned int Buffer() const { return buffer_; }
    void SetBuffer(unsigned int b) { buffer_ = b; }

    ~AudioClip() override;

private:
    AudioClip() = default;
    std::string name_;
    std::vector<int16_t> samples_;
    int frequency_ = 0;
    int channels_ = 0;
    unsigned int buffer_ = 0;
};

}  // namespace Engine
