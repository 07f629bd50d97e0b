// Audio: clips load by name, missing ones are reported, headless sources play their length, pause
// and awake rules.

#include <gtest/gtest.h>

#include "platform/TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Plays clips in a TestWorld, moves time forward with StepSeconds and asks the source whether it
// still plays. The fixture is built anew for each test, so clips, objects and the time scale start
// from a new world. The last test makes its own world instead, because it needs other options.
class AudioTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(const char* clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // Without play on awake, the test alone decides when the sound starts.
        s->SetPlayOnAwake(false);
        s->SetClip(AudioClip::Load(clip));
        return s;
    }
    TestWorld w;
};

TEST_F(AudioTest, GameSoundsLoadWithTheirNames) {
    for (const char* name : {"click", "pop", "mode"}) {
        AudioClip* c = AudioClip::Load(std::string("sounds/") + name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Name(), name);
        EXPECT_GT(c->Length(), 0.05f);
        EXPECT_LT(c->Length(), 0.5f);
        EXPECT_EQ(AudioClip::Load(std::string("sounds/") + name), c);  // loaded once
    }
}

TEST_F(AudioTest, MissingClipIsReportedNotFatal) {
    EXPECT_EQ(AudioClip::Load("sounds/nothing"), nullptr);
    EXPECT_TRUE(w.log().Contains("sounds/nothing", LogLevel::Error));
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->Play();  // no clip: nothing happens
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, HeadlessSourcesPlayThroughTheClipLength) {
    struct Case {
        float pitch;
        bool loop;
        double after;
        bool playing;
    } cases[] = {
        {1.0f, false, 0.05, true},  {1.0f, false, 0.2, false},  // "click" lasts 0.09 s
        {2.0f, false, 0.06, false},                             // twice as fast: 0.045 s
        {0.5f, false, 0.15, true},                              // half speed: 0.18 s
        {1.0f, true, 1.0, true},                                // a loop plays until stopped
    };
    // Each case gets a new source, so pitch and loop do not carry over. A sound ends after its
    // length divided by its pitch, and the waits lie clearly on one side of that moment: 0.06 s is
    // past the 0.045 s of a click at pitch 2.
    for (const Case& c : cases) {
        AudioSource* s = MakeSource("sounds/click");
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        w.StepSeconds(c.after);
        EXPECT_EQ(s->IsPlaying(), c.playing)
            << "pitch " << c.pitch << " loop " << c.loop << " after " << c.after;
        // Stop is what ends the looping source; for a source that has already run out it must
        // change nothing.
        s->Stop();
        EXPECT_FALSE(s->IsPlaying());
    }
}

TEST_F(AudioTest, PausedGameDoesNotPauseSounds) {
    AudioSource* s = MakeSource("sounds/mode");
    s->Play();
    // At scale 0 game time stands still, yet the sound must run out. Half a second is enough
    // because the first test holds every game sound below that length.
    Time::SetTimeScale(0);
    w.StepSeconds(0.5);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisable) {
    auto* o = GameObject::Create("o");
    // The object is switched off before the source is added, so waking waits until the clip is
    // set. Switching it on then starts the sound without a call to Play.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("sounds/pop"));
    o->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioDeviceTest, WindowModeOpensADeviceOrTheNullDriver) {
    WorldOptions o = Testing::HeadlessOptions();
    o.headless = false;
    // Only headless is turned off; the clock stays simulated.
    o.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    // The options own the clock through a unique_ptr, so they have to be moved in.
    TestWorld w(std::move(o));
    AudioModule& m = AudioModule::Get();
    // A machine without any audio output skips the test instead of failing it.
    if (!m.HasDevice()) GTEST_SKIP() << "OpenAL opened neither a device nor its null driver here";
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("sounds/click"));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    w.StepSeconds(0.2);
    EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
