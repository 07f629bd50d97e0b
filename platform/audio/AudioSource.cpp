/*
 * Keeps two views of playback: the flags and position held here, which work without a device, and
 * an OpenAL source that follows them when there is one. Play resets the position and starts the
 * device source; AudioModule then calls Advance each frame, which ends or wraps the sound. Setters
 * store a value and push it through ApplyToDevice.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/data/Reflector.h"
#include "platform/engine/World.h"

namespace Engine {

AudioSource::~AudioSource() {
    // A negative slot means the source is not registered, or the module went first and has already
    // freed the device source. The lookup below takes only an existing module, since
    // AudioModule::Get would make a new one.
    if (slot_ < 0) return;
    if (World* w = World::CurrentOrNull())
        if (auto* m = w->GetModule<AudioModule>()) {
            m->FreeSource(alSource_);
            m->Unregister(this);
        }
}

void AudioSource::Awake() {
    AudioModule::Get().Register(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) return;
    Stop();
    clip_ = clip;
}

void AudioSource::Fields(Reflector& r) {
    r.Field("clip", clip_);
    r.Field("loop", loop_);
    r.Field("volume", volume_);
    r.Field("pitch", pitch_);
    r.Field("playOnAwake", playOnAwake_);
    r.Field("mute", mute_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplyToDevice();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyToDevice();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    ApplyToDevice();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyToDevice();
}

void AudioSource::ApplyToDevice() {
    if (!alSource_) return;
    AudioModule& m = AudioModule::Get();
    alSourcei(alSource_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(alSource_, AL_GAIN, mute_ ? 0.0f : volume_ * m.MasterVolume());
    // OpenAL refuses a pitch of 0; a tiny rate is as good as paused.
    alSourcef(alSource_, AL_PITCH, std::max(pitch_, 0.001f));
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioModule& m = AudioModule::Get();
    m.Register(this);
    AudioClip* clip = clip_.Get();
    playing_ = clip->Frames() > 0;
    position_ = 0.0f;
    // Without a device the state set above is enough: Advance still runs the clip to its end.
    if (!m.HasDevice()) return;
    if (!alSource_) alSource_ = m.MakeSource();
    if (!alSource_) return;
    // OpenAL refuses a new buffer on a source that is playing, so it is stopped first.
    alSourceStop(alSource_);
    alSourcei(alSource_, AL_BUFFER, ALint(m.BufferFor(clip)));
    ApplyToDevice();
    alSourcePlay(alSource_);
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0.0f;
    if (alSource_) alSourceStop(alSource_);
}

void AudioSource::Advance(float realSeconds) {
    AudioClip* clip = clip_.Get();
    if (!playing_ || !clip) return;
    float length = clip->Length();
    // At pitch 2, 0.6 real seconds move the position by 1.2: a looping clip of 0.5 seconds wraps
    // to 0.2, and one without loop stops at 0.
    position_ += realSeconds * pitch_;
    if (position_ < length) return;
    if (loop_ && length > 0.0f) {
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0.0f;
    }
}

}  // namespace Engine
