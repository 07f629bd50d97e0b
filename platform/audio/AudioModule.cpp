#include "platform/audio/AudioModule.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

// Whether this machine has somewhere to send sound: an ALSA card or a sound server's socket.
bool HasAudioOutput() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
        if (e.path().filename().string().rfind("pcm", 0) == 0) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        for (const char* sock : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + sock, ec)) return true;
    }
    return false;
}

// OpenAL picks its backends once, at its first call: choose the null driver up front where there is
// no output (and in headless runs), instead of failing to open a device later.
void ChooseBackendOnce(bool headless) {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    if (std::getenv("ALSOFT_DRIVERS")) return;  // the user's choice wins
    if (headless || !HasAudioOutput()) setenv("ALSOFT_DRIVERS", "null", 1);
}

}  // namespace

AudioModule::AudioModule(bool headless) : deviceIsTruth_(!headless) {
    ChooseBackendOnce(headless);
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) dev = alcOpenDevice("No Output");
    if (!dev) {
        Log::Warning("audio: OpenAL could not open a device; sounds are silent");
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        Log::Warning("audio: OpenAL could not make a context; sounds are silent");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    device_ = dev;
    context_ = ctx;
}

AudioModule::~AudioModule() {
    for (AudioSource* s : sources_) {
        if (s->alSource_) FreeSource(s->alSource_);
        s->alSource_ = 0;
        s->slot_ = -1;
    }
    if (!context_) return;
    // Buffers belong to this device: a clip keeps its samples for the run, but the next device
    // (another world) has to upload them again.
    for (const Ref<AudioClip>& clip : uploaded_) {
        if (!clip) continue;
        ALuint b = clip->Buffer();
        if (b) alDeleteBuffers(1, &b);
        clip->SetBuffer(0);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

AudioModule& AudioModule::Get() {
    World& w = World::Current();
    if (auto* m = w.GetModule<AudioModule>()) return *m;
    return *static_cast<AudioModule*>(w.AddModule(std::make_unique<AudioModule>(w.Options().headless)));
}

void AudioModule::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* s : sources_)
        s->ApplyToDevice();
}

void AudioModule::Register(AudioSource* s) {
    if (s->slot_ >= 0) return;
    s->slot_ = int(sources_.size());
    sources_.push_back(s);
}

void AudioModule::Unregister(AudioSource* s) {
    if (s->slot_ < 0) return;
    size_t i = size_t(s->slot_);
    sources_[i] = sources_.back();
    sources_[i]->slot_ = int(i);
    sources_.pop_back();
    s->slot_ = -1;
}

size_t AudioModule::SourceCount() const {
    return sources_.size();
}

unsigned int AudioModule::MakeSource() {
    if (!context_) return 0;
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    return id;
}

void AudioModule::FreeSource(unsigned int source) {
    if (!context_ || !source) return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

unsigned int AudioModule::BufferFor(AudioClip* clip) {
    if (!context_ || !clip) return 0;
    if (clip->Buffer()) return clip->Buffer();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->Samples().data(),
                 ALsizei(clip->Samples().size() * sizeof(int16_t)), clip->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        Log::Error("audio: the clip " + clip->Name() + " could not be uploaded");
        return 0;
    }
    clip->SetBuffer(b);
    uploaded_.push_back(clip);
    return b;
}

void AudioModule::EndFrame() {
    float dt = World::Current().TimeData().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i)
        sources_[i]->Advance(dt);
    if (!context_ || !deviceIsTruth_) return;
    // On the real clock the device is the truth for when a sound ended; on the simulated clock of
    // headless runs the clock is (the null driver mixes in real time, out of step with it).
    for (AudioSource* s : sources_) {
        if (!s->playing_ || !s->alSource_) continue;
        ALint state = 0;
        alGetSourcei(s->alSource_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) s->playing_ = false;
    }
}

}  // namespace Engine
