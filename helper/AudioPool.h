// AudioPool: plays short sound clips by name from a fixed pool of audio sources, so that sounds can
// overlap without any component owning a source. One per scene (AudioPool::Instance()).
//
// The sources are made when the pool is created and never after: a play takes the first idle
// source, and when all are busy the sound is dropped. The player's saved mute flags are honoured
// (SaveLoadManager): clips listed in _musicClips follow the music flag, every other clip the sound
// effects flag; a source plays muted while its flag is set, so switching the flag takes effect on
// sounds already playing (a looping music clip comes back where it is).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helper/LocalSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Bramble::Helper::Audio {

class AudioPool : public LocalSingleton<AudioPool> {
public:
    // "_clips", "_musicClips", "_poolCount".
    void Fields(Engine::Reflector& r) override;

    // Registers the pool, then makes _poolCount sources on its own object (below 1: none, and every
    // play is dropped).
    void Awake() override;
    // Keeps each playing source's mute in step with the saved flags.
    void Update() override;
    void OnDestroy() override;

    // The first clip of _clips with this name (exact), restarted if it is playing: any source playing
    // a clip of that name is stopped first. An unknown name plays nothing and is logged once.
    void PlayClipByName(std::string_view clipName, bool loop, float volume, float pitch);
    // Stops every source playing a clip of that name.
    void StopClipByName(const std::string& clipName);
    void StopClip(const Engine::AudioClip* clip);
    // On the first idle source in pool order; dropped when every source is busy.
    void PlayClip(Engine::AudioClip* clip, bool loop, float volume, float pitch);
    // Replaces the running manual loop: plays the clip, waits delay seconds of game time (a uniform
    // draw in [delay - 0.3, delay + 0.3] when randomDelay), and again, until stopped; with pitchDiff
    // each play takes a pitch drawn from [0.9, 1.1].
    void PlayManualLoop(Engine::AudioClip* clip, float delay, bool pitchDiff, bool randomDelay, float volume);
    void StopManualLoop();
    // delay seconds of game time from now, stops every source then playing a clip of that name.
    void StopClipAfter(std::string_view clipName, float delay);

    // The pool's sources in pool order, without any that other code has destroyed since.
    std::vector<Engine::AudioSource*> Sources() const;

private:
    Engine::Routine ManualLoop(Engine::Ref<Engine::AudioClip> clip, float delay, bool pitchDiff,
                               bool randomDelay, float volume);
    Engine::Routine StopClipAfterCo(std::string clipName, float delay);
    bool IsMusic(const Engine::AudioClip* clip) const;
    bool MutedFor(const Engine::AudioClip* clip) const;

    std::vector<Engine::Ref<Engine::AudioClip>> _clips;
    std::vector<Engine::Ref<Engine::AudioClip>> _musicClips;
    int _poolCount = 5;
    // On the pool's own object, which owns them; made in Awake. Handles, since other code may
    // destroy a source of that object: the pool then goes on with the rest.
    std::vector<Engine::Ref<Engine::AudioSource>> _audioSources;
    Engine::RoutineHandle _manualLoopCo;
    std::vector<std::string> _missingReported;
};

}  // namespace Bramble::Helper::Audio
