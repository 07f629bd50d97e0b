#pragma once
// AudioModule: the world's audio output through OpenAL: the default device, or OpenAL's null driver
// where there is no output and in headless runs. Every source also keeps its own playback position
// in step with the world's clock, so that without sound (and on the simulated clock) a source still
// plays through its clip's length. Added to the world on first use.

#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"

namespace Engine {

class AudioSource;
class AudioClip;

class AudioModule final : public EngineModule {
public:
    explicit AudioModule(bool headless);
    ~AudioModule() override;

    // The current world's module, made on first use.
    static AudioModule& Get();

    bool HasDevice() const { return context_ != nullptr; }
    // Scales every source (0 silences the game).
    float MasterVolume() const { return master_; }
    void SetMasterVolume(float volume);

    void EndFrame() override;

    // Plumbing for AudioSource.
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    unsigned int MakeSource();
    void FreeSource(unsigned int source);
    unsigned int BufferFor(AudioClip* clip);
    size_t SourceCount() const;

private:
    void* device_ = nullptr;
    void* context_ = nullptr;
    float master_ = 1.0f;
    bool deviceIsTruth_;
    std::vector<AudioSource*> sources_;
    std::vector<Ref<AudioClip>> uploaded_;  // clips whose buffer this device holds
};

}  // namespace Engine
