// The sound pool on the headless world: sources play through their clip's length on the simulated
// clock, so "busy" and "idle" are what the game would hear.

#include "helper/AudioPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperTestWorld.h"
#include "helper/SaveLoadManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneFiles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace {

using Bramble::Helper::SaveLoadManager;
using Bramble::Helper::Audio::AudioPool;
using Engine::AudioClip;
using Engine::AudioSource;
using HelperTesting::HelperTestWorld;

// A silent mono clip of the given length at 1000 frames a second, findable by scene files under a
// path of its own.
AudioClip* Clip(const std::string& name, float seconds) {
    // The counter is static, so paths differ between clips of the same name, even across tests in
    // one run: a first "pop" gets "test-sounds/1/pop" and a later one, say, "test-sounds/9/pop". A
    // scene that refers to a clip by path therefore finds the one its own test made.
    static int made = 0;
    // The frame count is the length times the rate, so 0.5 seconds gives 500 zero samples. The
    // length is what matters here, since it decides when a source falls idle.
    AudioClip* clip = AudioClip::Create(name, std::vector<int16_t>(size_t(seconds * 1000.0f), 0), 1000, 1);
    clip->SetPath("test-sounds/" + std::to_string(++made) + "/" + name);
    return Engine::AssetDatabase::Add(clip);
}

// Each test starts with a fresh world and a pool loaded from a scene, holding two half-second
// effects and one two-second theme. The tests read the pool through its list of sources, whose
// order shows which source a play was given.
class AudioPoolTest : public ::testing::Test {
protected:
    // The clips have to be made first because the scene text is built from their paths. "theme" is
    // listed both as a clip and as a music clip, which is what sets it apart from "pop" and
    // "click" in the mute test. The scene gives no "_poolCount", so the pool uses its default of
    // five sources.
    void SetUp() override {
        pop = Clip("pop", 0.5f);
        click = Clip("click", 0.5f);
        theme = Clip("theme", 2.0f);
        Engine::SceneFiles::LoadText(R"({"objects": [{"name": "Sounds", "components": [{"type": "AudioPool",
            "_clips": [")" + pop->Path() +
                                         R"(", ")" + click->Path() + R"(", ")" + theme->Path() +
                                         R"("], "_musicClips": [")" + theme->Path() + R"("]}]}]})",
                                     "scenes/sounds.json");
        pool = AudioPool::Instance();
    }
    // Names of the clips each source is playing ("-" for an idle one).
    std::string Playing() const {
        // The order follows Sources(), so "- pop - - -" means that the second source plays and the
        // rest are free. A source that plays without a clip also counts as "-".
        std::string s;
        for (const AudioSource* source : pool->Sources())
            s += (s.empty() ? "" : " ") +
                 (source->IsPlaying() && source->Clip() ? source->Clip()->Name() : std::string("-"));
        return s;
    }
    int PlayingCount() const {
        int n = 0;
        for (const AudioSource* source : pool->Sources())
            n += source->IsPlaying();
        return n;
    }

    // The world is a member, so it exists before SetUp loads the scene into it and is torn down
    // after the test body ends.
    HelperTestWorld world;
    AudioClip* pop = nullptr;
    AudioClip* click = nullptr;
    AudioClip* theme = nullptr;
    AudioPool* pool = nullptr;
};

TEST_F(AudioPoolTest, ThePoolMakesItsSourcesOnceOnItsOwnObject) {
    // Later tests write out five entries in their expected strings, so a change of the default
    // count shows here first.
    ASSERT_EQ(pool->Sources().size(), 5u);
    for (const AudioSource* source : pool->Sources()) {
        EXPECT_EQ(source->GetGameObject(), pool->GetGameObject());
        EXPECT_FALSE(source->PlayOnAwake());
    }
    // A second call must hand back the same pool; a new one would bring five more sources of its
    // own.
    EXPECT_EQ(AudioPool::Instance(), pool);
    EXPECT_EQ(Playing(), "- - - - -");
}

TEST_F(AudioPoolTest, WhenEverySourceIsBusyANewSoundIsDropped) {
    for (int i = 0; i < 5; ++i)
        pool->PlayClip(theme, false, 1, 1);
    // With five sources taken, the pop is neither queued nor given a source that is still playing,
    // so the themes play on untouched.
    pool->PlayClip(pop, false, 1, 1);
    EXPECT_EQ(Playing(), "theme theme theme theme theme");
    world.StepSeconds(1.0);
    EXPECT_EQ(PlayingCount(), 5);
    // The two steps add up to 2.1 seconds, just past the theme's 2.0, so the five sources fall
    // idle together. A pop waiting in a queue would be heard at this point.
    world.StepSeconds(1.1);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioPoolTest, PlayingANameAgainRestartsItOnTheFirstIdleSource) {
    pool->PlayClipByName("pop", false, 0.5f, 1.1f);
    pool->PlayClipByName("click", false, 1, 1);
    // This is halfway through both half-second clips, so neither can have ended by itself when the
    // pop is asked for again.
    world.StepSeconds(0.25);
    EXPECT_EQ(Playing(), "pop click - - -");
    // Playing by name first stops the sources that hold that clip, then looks for an idle one.
    // Without the stop the result would be "pop click pop - -".
    pool->PlayClipByName("pop", false, 0.5f, 0.9f);
    EXPECT_EQ(Playing(), "pop click - - -");  // the one just stopped is the first idle source
    const AudioSource* first = pool->Sources()[0];
    EXPECT_FLOAT_EQ(first->PlaybackTime(), 0);
    EXPECT_FLOAT_EQ(first->Pitch(), 0.9f);
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
    // The restarted pop outlasts the click that started with the first one.
    world.StepSeconds(0.35);
    // The clock is at 0.6 seconds. The click began at 0 and ended at 0.5, while the pop began
    // again at 0.25 and lasts until 0.75.
    EXPECT_EQ(Playing(), "pop - - - -");
}

TEST_F(AudioPoolTest, ALoopingClipHoldsItsSourceUntilStopped) {
    pool->PlayClipByName("click", true, 1, 1);
    pool->PlayClip(pop, true, 1, 1);
    // Three seconds is six times the length of either clip, so a play that did not loop would have
    // ended long before.
    world.StepSeconds(3.0);
    EXPECT_EQ(Playing(), "click pop - - -");
    // Stopping works by name or by clip, and each call leaves the other loop running on its own
    // source.
    pool->StopClipByName("click");
    EXPECT_EQ(Playing(), "- pop - - -");
    pool->StopClip(pop);
    EXPECT_EQ(Playing(), "- - - - -");
}

TEST_F(AudioPoolTest, AnUnknownClipPlaysNothingAndIsReportedOnce) {
    // The capture has to be in place before the first play, or the warning it counts would be
    // missed.
    Engine::LogCapture log;
    pool->PlayClipByName("mode", false, 1, 1);
    pool->PlayClipByName("mode", false, 1, 1);
    pool->PlayClipByName("Pop", false, 1, 1);  // names are exact
    EXPECT_EQ(Playing(), "- - - - -");
    // Three failed plays give two warnings: one for "mode", whose second try is silent, and one
    // for "Pop", which is a different name.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("no clip named \"mode\"", Engine::LogLevel::Warning));
}

TEST_F(AudioPoolTest, AManualLoopReplaysAtItsJitteredIntervalUntilStopped) {
    // A short clip, so that each play is seen as its own start.
    AudioClip* tick = Clip("tick", 0.05f);
    std::vector<double> starts;
    bool wasPlaying = false;
    // The checks below show what the two true flags bring: a pitch between 0.9 and 1.1, and a gap
    // between 0.7 and 1.3 times the one-second interval. The volume is passed on unchanged.
    pool->PlayManualLoop(tick, 1.0f, true, true, 0.7f);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        bool playing = false;
        for (const AudioSource* source : pool->Sources())
            if (source->IsPlaying() && source->Clip() == tick) {
                playing = true;
                EXPECT_GE(source->Pitch(), 0.9f);
                EXPECT_LE(source->Pitch(), 1.1f);
                EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
            }
        // A tick lasts about three frames, so a start is recorded just on the change from silent
        // to playing. Counting each playing frame would turn one tick into several starts with
        // gaps of one frame.
        if (playing && !wasPlaying) starts.push_back(Engine::Time::SinceStartAsDouble());
        wasPlaying = playing;
        world.Step();
    }
    // Even if each gap were the longest, 1.3 seconds, twelve seconds would hold ten starts, so
    // eight leaves some room.
    ASSERT_GE(starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Starts are seen on whole frames, so a measured gap can be off by up to one frame, 1/60
        // of a second, on either side.
        EXPECT_GE(starts[i] - starts[i - 1], 0.7 - 1.0 / 60) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 1.3 + 1.0 / 60) << i;
    }
    pool->StopManualLoop();
    pool->StopManualLoop();  // harmless
    // A tick that was sounding at the stop lasts 0.05 seconds at most, so it has ended well before
    // this wait is over.
    world.StepSeconds(1.5);
    EXPECT_EQ(PlayingCount(), 0);
    world.StepSeconds(1.5);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioPoolTest, ANewManualLoopReplacesTheRunningOne) {
    // A manual loop plays its clip at once and then at each interval. Replacing the loop ends its
    // future plays but does not cut off the pop already sounding.
    pool->PlayManualLoop(pop, 0.6f, false, false, 1);
    pool->PlayManualLoop(click, 0.6f, false, false, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Playing(), "pop click - - -") << i;  // the first loop's one play
        world.StepSeconds(0.1);
    }
    world.StepSeconds(0.6);
    // The clock is at 1.0 seconds. The click loop played again at 0.6 and sounds until 1.1, on the
    // first source because both were idle by then. A pop loop still running would have played at
    // 0.6 as well.
    EXPECT_EQ(Playing(), "click - - - -");
}

TEST_F(AudioPoolTest, ADelayedStopEndsEverySourceThenPlayingTheName) {
    pool->PlayClipByName("click", true, 1, 1);
    // The stop is tied to the name, not to the source playing now, so it must still come when that
    // first click has been stopped and others have taken its place.
    pool->StopClipAfter("click", 2.0f);
    world.StepSeconds(1.0);
    pool->StopClipByName("click");
    pool->PlayClip(click, true, 1, 1);  // started after the call
    pool->PlayClip(click, true, 1, 1);
    pool->PlayClip(pop, true, 1, 1);
    // This brings the clock to 1.9 seconds, just before the stop is due; the next step takes it to
    // 2.1. The looping pop shows that other names are left alone.
    world.StepSeconds(0.9);
    EXPECT_EQ(Playing(), "click click pop - -");
    world.StepSeconds(0.2);
    EXPECT_EQ(Playing(), "- - pop - -");
}

TEST_F(AudioPoolTest, TheSavedMuteFlagsSilenceSoundEffectsAndMusicApart) {
    SaveLoadManager::Instance().SetSFXMute(true);
    pool->PlayClipByName("click", true, 1, 1);
    pool->PlayClipByName("theme", true, 1, 1);
    // The pool gets one frame to take up the flag before the sources are checked. The click is on
    // source 0 and the theme on source 1, in the order they were played.
    world.Step();
    EXPECT_TRUE(pool->Sources()[0]->Mute());
    EXPECT_FALSE(pool->Sources()[1]->Mute());
    // Switching the flags applies to what is already playing; the loops go on.
    SaveLoadManager::Instance().SetSFXMute(false);
    SaveLoadManager::Instance().SetMusicMute(true);
    world.Step();
    EXPECT_FALSE(pool->Sources()[0]->Mute());
    EXPECT_TRUE(pool->Sources()[1]->Mute());
    EXPECT_EQ(Playing(), "click theme - - -");
}

TEST_F(AudioPoolTest, APoolMadeOnDemandHasNoClipsAndPlaysNothing) {
    // The scene's pool must be gone before Instance() is called, since that call would otherwise
    // return it instead of making one.
    Engine::DestroyImmediate(pool->GetGameObject());
    Engine::LogCapture log;
    AudioPool* made = AudioPool::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "AudioPool");
    made->PlayClipByName("click", false, 1, 1.05f);
    // A pool made this way has the default five sources; what it lacks is the clips, so the play
    // fails at the name lookup with a warning.
    EXPECT_EQ(made->Sources().size(), 5u);
    for (const AudioSource* source : made->Sources())
        EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("no clip named \"click\"", Engine::LogLevel::Warning));
}

TEST_F(AudioPoolTest, ASourceDestroyedByOtherCodeLeavesThePoolTheRest) {
    // GetComponent gives one of the pool's own sources, and destroying it leaves the pool to cope
    // with a source it did not remove itself. The calls that follow must not touch the destroyed
    // one.
    Engine::DestroyImmediate(pool->GetGameObject()->GetComponent<AudioSource>());
    pool->PlayClipByName("click", true, 1, 1);
    pool->StopClipByName("pop");
    for (int i = 0; i < 4; ++i)
        pool->PlayClip(theme, false, 1, 1);
    world.Step();
    int playing = 0;
    // This counts the components on the object rather than the pool's list, so the two views of
    // what is left are checked against each other.
    for (const AudioSource* source : pool->GetGameObject()->GetComponents<AudioSource>())
        playing += source->IsPlaying();
    // Four sources are left: the click and three of the themes play, the fourth theme is dropped.
    EXPECT_EQ(playing, 4);
    EXPECT_EQ(pool->Sources().size(), 4u);
    // One StopClip ends each of the three sources that play the theme and leaves the click
    // running.
    pool->StopClip(theme);
    EXPECT_EQ(Playing(), "click - - -");
}

TEST(AudioPoolSceneFileTest, ButtonsWiredToThePoolStopANameAndTheManualLoop) {
    HelperTestWorld world;
    AudioClip* theme = Clip("theme", 5.0f);
    AudioClip* tick = Clip("tick", 0.05f);
    // Each button names its target object, component and method as text. The first also passes a
    // string argument, and the second calls a method that takes none.
    Engine::SceneFiles::LoadText(R"({"objects": [
        {"name": "Sounds", "components": [{"type": "AudioPool", "_poolCount": 3, "_clips": [")" +
                                     theme->Path() + R"("]}]},
        {"name": "Mute music", "components": [{"type": "Button", "onClick": [
            {"target": "Sounds", "component": "AudioPool", "method": "StopClipByName", "argument": "theme"}]}]},
        {"name": "Stop ticking", "components": [{"type": "Button", "onClick": [
            {"target": "Sounds", "component": "AudioPool", "method": "StopManualLoop"}]}]}]})",
                                 "scenes/sound-buttons.json");
    AudioPool* pool = AudioPool::Instance();
    ASSERT_EQ(pool->GetGameObject()->Name(), "Sounds");
    ASSERT_EQ(pool->Sources().size(), 3u);
    pool->PlayClipByName("theme", true, 1, 1);
    // The tick is not in the pool's "_clips". That is no obstacle, because the manual loop is
    // handed the clip itself and needs no lookup by name.
    pool->PlayManualLoop(tick, 0.5f, false, false, 1);
    // Frames of the next second in which a tick sounds.
    auto ticks = [&] {
        // The count is of frames with a tick sounding, not of ticks. Sixty frames make one second,
        // two intervals of the loop, so a running loop must show up in it.
        int n = 0;
        for (int frame = 0; frame < 60; ++frame) {
            world.Step();
            for (const AudioSource* source : pool->Sources())
                n += source->IsPlaying() && source->Clip() == tick;
        }
        return n;
    };
    EXPECT_GT(ticks(), 0);
    Engine::GameObject::Find("Mute music")->GetComponent<Engine::Button>()->Click();
    Engine::GameObject::Find("Stop ticking")->GetComponent<Engine::Button>()->Click();
    // Five frames are about 0.083 seconds, longer than the 0.05 second tick, so one caught in the
    // middle by the stop has ended before counting starts again.
    world.Step(5);
    EXPECT_EQ(ticks(), 0);
    for (const AudioSource* source : pool->Sources())
        EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioPoolEmptyTest, APoolOfNoSourcesDropsEveryPlay) {
    HelperTestWorld world;
    AudioClip* clip = Clip("beep", 0.5f);
    // A count of zero is a valid setting and is kept as it is, not replaced by the default.
    Engine::SceneFiles::LoadText(R"({"objects": [{"name": "Quiet", "components": [
        {"type": "AudioPool", "_poolCount": 0}]}]})",
                                 "scenes/quiet.json");
    AudioPool* pool = AudioPool::Instance();
    EXPECT_EQ(pool->GetGameObject()->Name(), "Quiet");
    EXPECT_TRUE(pool->Sources().empty());
    pool->PlayClip(clip, false, 1, 1);
    pool->PlayManualLoop(clip, 0.5f, false, false, 1);
    world.StepSeconds(1.0);
    // Neither play may add a source on demand, so the object still has none after a full second of
    // the loop.
    EXPECT_TRUE(pool->GetGameObject()->GetComponents<AudioSource>().empty());
}

}  // namespace
