#pragma once
// AudioSource: plays one clip at a time, with a loop flag, a volume (0..1) and a pitch (the playback
// rate: 2 plays twice as fast and ends in half the time). Sounds are not positional.
//
// Playback runs on real time, not game time: a paused game (time scale 0) does not stop a sound.
// Without an audio device (headless runs) a source still plays through its clip's length, so
// IsPlaying() ends when the clip would have ended.

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    AudioClip* Clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (restarts it if it is playing).
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    float PlaybackTime() const { return position_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(Reflector& r) override;

private:
    friend class AudioModule;
    void Advance(float realSeconds);
    void ApplyToDevice();

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool playing_ = false;
    float position_ = 0.0f;
    unsigned int alSource_ = 0;
    int slot_ = -1;
};

}  // namespace Engine
