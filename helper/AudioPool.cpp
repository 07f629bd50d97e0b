/*
 * Plays clips on a fixed set of audio sources made in Awake. A play by name finds the clip, stops
 * its earlier plays and hands it to PlayClip, which takes the first idle source; the manual loop
 * calls PlayClip directly, once per round. MutedFor decides from the saved flags whether a clip is
 * silent, both when a play starts and on each Update while it lasts. The delayed stop and the
 * manual loop run as routines on this component.
 */
#include "helper/AudioPool.h"

#include <algorithm>

#include "helper/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::Audio {

void AudioPool::Fields(Engine::Reflector& r) {
    r.Field("_clips", _clips);
    r.Field("_musicClips", _musicClips);
    r.Field("_poolCount", _poolCount);
}

void AudioPool::Awake() {
    RegisterInstance();
    _audioSources.clear();
    for (int i = 0; i < _poolCount; ++i) {
        Engine::AudioSource* source = GetGameObject()->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _audioSources.push_back(source);
    }
}

void AudioPool::Update() {
    // Idle sources can be skipped, because PlayClip sets the mute anew when it next uses them.
    for (const Engine::Ref<Engine::AudioSource>& ref : _audioSources)
        if (Engine::AudioSource* source = ref.Get(); source && source->IsPlaying())
            source->SetMute(MutedFor(source->Clip()));
}

std::vector<Engine::AudioSource*> AudioPool::Sources() const {
    std::vector<Engine::AudioSource*> live;
    live.reserve(_audioSources.size());
    for (const Engine::Ref<Engine::AudioSource>& source : _audioSources)
        if (Engine::AudioSource* s = source.Get()) live.push_back(s);
    return live;
}

void AudioPool::OnDestroy() {
    StopManualLoop();
}

void AudioPool::PlayClipByName(std::string_view clipName, bool loop, float volume, float pitch) {
    auto found = std::find_if(_clips.begin(), _clips.end(), [&](const Engine::Ref<Engine::AudioClip>& c) {
        return c && c->Name() == clipName;
    });
    if (found == _clips.end()) {
        // Remembering the name keeps a missing clip that is asked for again and again from filling
        // the log.
        if (std::find(_missingReported.begin(), _missingReported.end(), clipName) == _missingReported.end()) {
            _missingReported.emplace_back(clipName);
            Engine::Log::Warning("AudioPool \"" + GetGameObject()->Name() + "\": no clip named \"" +
                                 std::string(clipName) + "\" in _clips; nothing is played");
        }
        return;
    }
    // Must come before PlayClip: a source stopped here counts as idle again, so a clip can restart
    // even when it held the last free source.
    StopClipByName(std::string(clipName));
    PlayClip(found->Get(), loop, volume, pitch);
}

void AudioPool::StopClipByName(const std::string& clipName) {
    for (const Engine::Ref<Engine::AudioSource>& ref : _audioSources)
        if (Engine::AudioSource* source = ref.Get();
            source && source->Clip() && source->Clip()->Name() == clipName)
            source->Stop();
}

void AudioPool::StopClip(const Engine::AudioClip* clip) {
    if (!clip) return;
    for (const Engine::Ref<Engine::AudioSource>& ref : _audioSources)
        if (Engine::AudioSource* source = ref.Get(); source && source->Clip() == clip) source->Stop();
}

void AudioPool::PlayClip(Engine::AudioClip* clip, bool loop, float volume, float pitch) {
    if (!clip) return;
    for (const Engine::Ref<Engine::AudioSource>& ref : _audioSources) {
        Engine::AudioSource* source = ref.Get();
        // A source destroyed elsewhere is passed over like a busy one; if the loop runs out, the
        // sound is dropped without a message.
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        source->SetLoop(loop);
        source->SetVolume(volume);
        source->SetPitch(pitch);
        // Set before Play, so that a muted clip is not heard until the next Update.
        source->SetMute(MutedFor(clip));
        source->Play();
        return;
    }
}

void AudioPool::PlayManualLoop(Engine::AudioClip* clip, float delay, bool pitchDiff, bool randomDelay,
                               float volume) {
    // Ending the old loop first keeps two from running at once, as only one handle is stored.
    StopManualLoop();
    _manualLoopCo = StartRoutine(ManualLoop(clip, delay, pitchDiff, randomDelay, volume));
}

void AudioPool::StopManualLoop() {
    // Ends only the repeating; a round already playing on a source is left to finish.
    if (_manualLoopCo) StopRoutine(_manualLoopCo);
}

void AudioPool::StopClipAfter(std::string_view clipName, float delay) {
    // The name is copied into a string, since the caller's view may no longer be valid when the
    // wait ends.
    StartRoutine(StopClipAfterCo(std::string(clipName), delay));
}

Engine::Routine AudioPool::ManualLoop(Engine::Ref<Engine::AudioClip> clip, float delay, bool pitchDiff,
                                      bool randomDelay, float volume) {
    // The clip is held by handle, so the loop ends by itself once the clip is gone.
    while (clip) {
        float pitch = pitchDiff ? Engine::Random::Range(0.9f, 1.1f) : 1.0f;
        // With every source busy this round is lost, but the loop carries on with the next.
        PlayClip(clip.Get(), false, volume, pitch);
        // A short delay can draw below zero: 0.2 gives a range from -0.1 to 0.5.
        float wait = randomDelay ? Engine::Random::Range(delay - 0.3f, delay + 0.3f) : delay;
        // A wait of no time would replay the clip every frame; never less than one frame.
        if (wait > 0.0f) {
            co_await Engine::WaitForSeconds(wait);
        } else {
            co_await Engine::NextFrame();
        }
    }
}

Engine::Routine AudioPool::StopClipAfterCo(std::string clipName, float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Matches by name at this moment, so a play started during the wait is stopped too.
    StopClipByName(clipName);
}

bool AudioPool::IsMusic(const Engine::AudioClip* clip) const {
    // Compares the clip itself, not its name: a different clip with the same name as a music clip
    // follows the sound effects flag.
    return std::any_of(_musicClips.begin(), _musicClips.end(),
                       [clip](const Engine::Ref<Engine::AudioClip>& m) { return m.Get() == clip; });
}

bool AudioPool::MutedFor(const Engine::AudioClip* clip) const {
    SaveLoadManager& settings = SaveLoadManager::Instance();
    return IsMusic(clip) ? settings.GetMusicMute() : settings.GetSFXMute();
}

}  // namespace Bramble::Helper::Audio
