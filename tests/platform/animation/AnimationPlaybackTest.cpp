// Clip playback: sampling between and at keys, cross-fades in both fade modes, speeds and the time
// scale, the linear mixer, the end event, and clip files refused with what and where.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

using namespace Engine;
using Engine::Testing::HeadlessOptions;
using Engine::Testing::TestWorld;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Turning the up vector by an angle about X gives (0, cos, sin), so atan2 of z and y recovers the
// angle. This holds only for rotations about X, which is what these clips use.
float AngleX(const Transform* t) {
    Vector3 up = t->LocalRotation() * Vector3::up();
    return std::atan2(up.z, up.y) * Mathf::Rad2Deg;
}

// A clip that moves "Arm" from x0 to x1 and turns it about X from a0 to a1 degrees over a second.
std::unique_ptr<AnimationClip> Sweep(const char* name, float x0, float x1, float a0, float a1,
                                     bool loop = true, float length = 1.0f) {
    auto clip = std::make_unique<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetLooping(loop);
    BoneCurve c;
    c.path = "Arm";
    // Both tracks have one key at the start and one at the end. Passing equal end values therefore
    // gives a constant pose, which the fade and mixer tests use to read weights straight off the
    // arm's position.
    c.positionTimes = {0, length};
    c.positions = {{x0, 0, 0}, {x1, 0, 0}};
    c.rotationTimes = {0, length};
    c.rotations = {Quaternion::Euler(a0, 0, 0), Quaternion::Euler(a1, 0, 0)};
    clip->AddCurve(c);
    return clip;
}

// Frames of 0.05 s, so that fades and times land on exact frame counts.
class PlaybackTest : public ::testing::Test {
protected:
    // The world is created with the member list, before the body makes any object in it.
    PlaybackTest() : w(HeadlessOptions(0.05)) {
        GameObject* model = GameObject::Create("Model");
        // The arm is a child of the object that carries the player, so the curve path "Arm"
        // resolves relative to that object.
        arm = GameObject::Create("Arm", model->GetTransform())->GetTransform();
        player = model->AddComponent<AnimationPlayer>();
    }
    TestWorld w;
    Transform* arm;
    AnimationPlayer* player;
};

TEST(AnimationClipTest, SamplesAtKeysAndBetweenThem) {
    AnimationClip clip("Bob");
    clip.SetLength(2);
    BoneCurve linear;
    linear.path = "A";
    linear.positionTimes = {0, 1, 2};
    linear.positions = {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}};
    linear.rotationTimes = {0, 2};
    linear.rotations = {Quaternion::identity(), Quaternion::Euler(0, 90, 0)};
    clip.AddCurve(linear);
    // A copy with the same keys, so any difference between curve 0 and curve 1 comes from the
    // interpolation alone.
    BoneCurve cubic = linear;
    cubic.interpolation = KeyInterpolation::Cubic;
    clip.AddCurve(cubic);
    struct Case {
        int curve;
        float time;
        float y;
        float yaw;
    } cases[] = {
        {0, 0, 0, 0},  {0, 0.5f, 1, 22.5f}, {0, 1, 2, 45}, {0, 1.5f, 1, 67.5f}, {0, 2, 0, 90},
        {0, -1, 0, 0}, {0, 3, 0, 90},       {1, 1, 2, 45}, {1, 0, 0, 0},        {1, 2, 0, 90},
    };
    // The linear curve turns 90 degrees in 2 s, so 0.5 s gives 22.5, and times of -1 and 3 hold
    // the first and last key. The cubic curve is checked here only at its keys, which it must pass
    // through.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve << " at " << c.time);
        Quaternion r;
        Vector3 p, s;
        EXPECT_EQ(clip.Sample(c.curve, c.time, &r, &p, &s), 3);  // no scale keys: scale untouched
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        // Turning forward about Y by the yaw gives an x of sin(yaw), which avoids comparing
        // quaternions whose signs may differ.
        EXPECT_NEAR((r * Vector3::forward()).x, std::sin(c.yaw * Mathf::Deg2Rad), 1e-4f);
    }
    // Between keys the cubic curve rounds the peak: above the straight line on the way up.
    Vector3 p;
    // The straight line would give exactly 1 here. Outputs that are not wanted are passed as null.
    clip.Sample(1, 0.5f, nullptr, &p, nullptr);
    EXPECT_GT(p.y, 1.05f);
    EXPECT_LT(p.y, 2.0f);
}

// A key cursor only speeds the search up: forwards in small steps, backwards, in jumps, across
// repeated key times and off both ends, every sample equals the one found without it.
TEST(AnimationClipTest, AKeyCursorGivesTheSameSamplesWhereverTheTimeGoes) {
    AnimationClip clip("Steps");
    clip.SetLength(2);
    BoneCurve c;
    c.path = "A";
    c.interpolation = KeyInterpolation::Cubic;
    // The key at 0.3 appears twice, as does the position key at 1. A search that picked a
    // different one of the twins would return another pose.
    c.rotationTimes = {0, 0.3f, 0.3f, 0.7f, 1.1f, 1.2f, 2};
    for (size_t i = 0; i < c.rotationTimes.size(); ++i)
        c.rotations.push_back(Quaternion::Euler(10.0f * float(i), 30.0f * float(i % 3), 0));
    c.positionTimes = {0, 1, 1, 2};
    c.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    clip.AddCurve(c);
    std::vector<float> times;
    // Small forward steps that begin before the first key and run past the last one at 2.
    for (float t = -0.1f; t < 2.2f; t += 1.0f / 60)
        times.push_back(t);
    // Jumps both ways, including times just on either side of the repeated keys at 0.3 and 1.
    for (float t : {1.9f, 0.05f, 0.3f, 0.29f, 1.0f, 0.999f, 1.0001f, 1.15f, 0.7f, 0.71f, 2.0f, 0.0f, 1.2f})
        times.push_back(t);
    // One cursor serves all the samples, so each search starts from where the previous time left
    // it. A new cursor inside the loop would never be stale and would prove nothing.
    AnimationClip::KeyCursor cursor;
    for (float t : times) {
        SCOPED_TRACE(t);
        Quaternion r0, r1;
        Vector3 p0, p1;
        clip.SampleAs(0, t, &r0, &p0, nullptr, false);
        clip.SampleAs(0, t, &r1, &p1, nullptr, false, &cursor);
        // Exact equality, not a tolerance: with the same keys found, the arithmetic is the same.
        EXPECT_EQ(r0.x, r1.x);
        EXPECT_EQ(r0.y, r1.y);
        EXPECT_EQ(r0.z, r1.z);
        EXPECT_EQ(r0.w, r1.w);
        EXPECT_EQ(p0.x, p1.x);
        EXPECT_EQ(p0.y, p1.y);
        EXPECT_EQ(p0.z, p1.z);
    }
}

TEST_F(PlaybackTest, CrossFadeWeightsOverTimeAndFromAWeightAlreadyThere) {
    // A holds the arm at x = 0 and B at x = 2, so the blended x is twice B's weight.
    auto a = Sweep("A", 0, 0, 0, 0), b = Sweep("B", 2, 2, 0, 0);
    ClipState* sa = player->Play(a.get());
    w.Step();
    ExpectNear(arm->LocalPosition(), {0, 0, 0});
    ClipState* sb = player->Play(b.get(), 0.5f);
    for (int frame = 1; frame <= 10; ++frame) {
        w.Step();
        // A frame is 0.05 s of a 0.5 s fade, so the weight rises by 0.1 a frame: after frame 3 it
        // is 0.3 and the arm is at 0.6.
        float t = std::min(1.0f, frame * 0.05f / 0.5f);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_NEAR(sb->Weight(), t, 1e-4f);
        EXPECT_NEAR(sa->Weight(), 1 - t, 1e-4f);
        ExpectNear(arm->LocalPosition(), {2 * t, 0, 0}, 1e-3f);
    }
    EXPECT_FALSE(sa->IsPlaying());  // faded out: stopped
    // Back towards A half-way through a fade: A starts from 0.5 and needs a quarter second.
    player->Play(a.get(), 0.5f);
    w.Step(5);
    EXPECT_NEAR(sa->Weight(), 0.5f, 1e-4f);
    // B turns back from 0.5. The default mode keeps the speed of a full fade, 1 / 0.5 = 2 a
    // second, so 4 frames add 0.4 and the fifth completes it.
    player->Play(b.get(), 0.5f);
    w.Step(4);
    EXPECT_NEAR(sb->Weight(), 0.9f, 1e-4f);
    w.Step(1);
    EXPECT_NEAR(sb->Weight(), 1.0f, 1e-4f);
    EXPECT_NEAR(sa->Weight(), 0.0f, 1e-4f);
    // A fixed-duration fade takes the whole time whatever the weights are.
    player->Play(a.get(), 0.5f);
    w.Step(5);
    // B again starts from 0.5, now with a fixed 0.4 s. After 4 frames half the time is gone and
    // half the remaining weight is gained: 0.75. The default mode would already have reached 1 by
    // then.
    player->Play(b.get(), 0.4f, FadeMode::FixedDuration);
    w.Step(4);
    EXPECT_NEAR(sb->Weight(), 0.5f + 0.5f * 0.5f, 1e-4f);
    w.Step(4);
    EXPECT_NEAR(sb->Weight(), 1.0f, 1e-4f);
}

TEST_F(PlaybackTest, SpeedZeroAndTimeScaleZeroFreezeThePose) {
    // The arm covers 10 units in 2 s, so half a second brings it to 2.5.
    auto clip = Sweep("Swing", 0, 10, 0, 80, true, 2.0f);
    struct Case {
        const char* what;
        float speed;
        float timeScale;
    } cases[] = {{"speed 0", 0, 1}, {"time scale 0", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipState* s = player->Play(clip.get());
        // The second round plays the same clip again, after the first has moved its time on and
        // left the speed at 2. Both are set back so that the two rounds start alike.
        s->SetTime(0);
        s->SetSpeed(1);
        w.Step(10);  // half a second in
        Vector3 before = arm->LocalPosition();
        float angle = AngleX(arm);
        EXPECT_NEAR(before.x, 2.5f, 1e-3f);
        s->SetSpeed(c.speed);
        // The time scale is global, so it is put back to 1 below before anything else is measured.
        Time::SetTimeScale(c.timeScale);
        w.Step(20);
        ExpectNear(arm->LocalPosition(), before, 1e-5f);
        EXPECT_NEAR(AngleX(arm), angle, 1e-3f);
        Time::SetTimeScale(1);
        s->SetSpeed(2);  // and on again, twice as fast
        w.Step(2);
        // Two frames are 0.1 s, or 0.2 s of the clip at double speed, which adds 10 * 0.2 / 2 = 1
        // unit to the 2.5 where it froze.
        EXPECT_NEAR(arm->LocalPosition().x, 2.5f + 10 * 0.2f / 2, 1e-3f);
    }
}

TEST_F(PlaybackTest, MixerAtItsEndsAndInTheMiddle) {
    auto idle = Sweep("Idle", 0, 0, 0, 0), walk = Sweep("Walk", 1, 1, 20, 20),
         run = Sweep("Run", 3, 3, 60, 60);
    LinearMixerTransition t;
    // Clips and thresholds are paired by index: idle at 0, run at 4, walk at 1.
    t.clips = {idle.get(), run.get(), walk.get()};  // given out of order: sorted by threshold
    t.thresholds = {0, 4, 1};
    // A fade of 0 gives the mixer its full weight at once, so the first step already shows the
    // blend alone.
    LinearMixerState* mixer = player->Play(t, 0);
    struct Case {
        float parameter;
        float x;
        float angle;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}, {1, 1, 20}, {2.5f, 2, 40}, {4, 3, 60}, {9, 3, 60}};
    // Parameter 2.5 lies half-way between walk at 1 and run at 4, so x is half-way from 1 to 3 and
    // the angle half-way from 20 to 60. Parameters below 0 or above 4 give the outermost clip.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter);
        mixer->SetParameter(c.parameter);
        w.Step();
        EXPECT_NEAR(arm->LocalPosition().x, c.x, 1e-3f);
        // Rotations blend normalised: near the straight blend for these small angles.
        EXPECT_NEAR(AngleX(arm), c.angle, 0.5f);
    }
    // The same transition again is the same state.
    EXPECT_EQ(player->Play(t, 0.2f), mixer);
    EXPECT_EQ(player->States().size(), 1u);
}

TEST_F(PlaybackTest, NonLoopingClipsRaiseTheirEndOnceAndRestartWhenPlayedAgain) {
    // The clip lasts 0.5 s, or 10 frames: after 9 the end must not have been raised, after the
    // tenth it must.
    auto fall = Sweep("Fall", 0, 1, 0, 0, false, 0.5f);
    ClipState* s = player->Play(fall.get());
    int ends = 0;
    s->OnEnd.Add([&] {
        ++ends;
        EXPECT_NEAR(arm->LocalPosition().x, 1.0f, 1e-5f);  // the last pose is applied first
    });
    w.Step(9);
    EXPECT_EQ(ends, 0);
    w.Step(1);
    EXPECT_EQ(ends, 1);
    w.Step(10);
    EXPECT_EQ(ends, 1);  // it holds its last pose
    EXPECT_TRUE(s->IsPlaying());
    ExpectNear(arm->LocalPosition(), {1, 0, 0});
    player->Play(fall.get(), 0.1f);  // over: starts again
    w.Step();
    // One frame in, x is 0.05 / 0.5 = 0.1. It would still be 1 if the clip had gone on holding its
    // last pose.
    EXPECT_NEAR(arm->LocalPosition().x, 0.1f, 1e-4f);
    w.Step(9);
    // The listener survives the restart, so the second run to the end raises the count to 2.
    EXPECT_EQ(ends, 2);
}

TEST_F(PlaybackTest, AnEndListenerMayPlayTheNextClipAndRemovedStatesReadAsGone) {
    // The fall ends after 2 frames, so 3 steps leave one more for the clip started by its
    // listener.
    auto fall = Sweep("Fall", 0, 1, 0, 0, false, 0.1f), idle = Sweep("Idle", 5, 5, 0, 0);
    ClipState* s = player->Play(fall.get());
    Ref<AnimationState> handle(s);
    // Plays another clip from inside the end event, so the player's states change while it is
    // still handling this one.
    s->OnEnd.Add([&] { player->Play(idle.get()); });
    w.Step(3);
    EXPECT_NEAR(arm->LocalPosition().x, 5.0f, 1e-4f);
    // Removes the finished state while idle is playing. The handle then reads as null, and idle
    // keeps driving the arm.
    player->RemoveState(s);
    EXPECT_FALSE(handle);
    w.Step();
    EXPECT_NEAR(arm->LocalPosition().x, 5.0f, 1e-4f);
    // A path the model does not have is skipped; the rest of the clip still plays.
    auto ghost = std::make_unique<AnimationClip>("Ghost");
    BoneCurve c;
    c.path = "Missing/Bone";
    c.positionTimes = {0};
    // Far from the other poses, so a key applied to the wrong object would show up on the arm.
    c.positions = {{9, 9, 9}};
    ghost->AddCurve(c);
    player->Play(ghost.get());
    w.Step();
    EXPECT_NEAR(arm->LocalPosition().x, 5.0f, 1e-4f);
}

TEST_F(PlaybackTest, PlayersStopWithTheirObject) {
    auto clip = Sweep("Swing", 0, 10, 0, 0);
    player->Play(clip.get());
    w.Step();
    EXPECT_EQ(AnimationModule::PlayerCount(), 1);
    player->GetGameObject()->SetActive(false);
    // Deactivating removes the player from the module at once, without waiting for a step.
    EXPECT_EQ(AnimationModule::PlayerCount(), 0);
    Vector3 held = arm->LocalPosition();
    w.Step(5);
    EXPECT_EQ(arm->LocalPosition(), held);
    player->GetGameObject()->SetActive(true);
    w.Step();
    // After reactivation the player moves the arm again without another call to Play.
    EXPECT_NE(arm->LocalPosition(), held);
    // Destruction takes effect with the step, and the count is read after it.
    Destroy(player->GetGameObject());
    w.Step();
    EXPECT_EQ(AnimationModule::PlayerCount(), 0);
}

TEST(AnimationClipFileTest, ReadsClipsAndRefusesBadOnesWithWhatAndWhere) {
    // A key is written as its time followed by its values: four for a rotation, three for a
    // position or a scale. The raw string lets the JSON keep its quotes unescaped.
    auto clip = AnimationClip::FromJson(R"({"length": 2, "loop": true, "groundSpeed": 1.5, "curves": [
        {"path": "Hips", "interpolation": "Cubic", "rotation": [[0, 0, 0, 0, 1], [2, 0, 0, 0, -1]],
         "position": [[0, 0, 1, 0]], "scale": [[1, 2, 2, 2]]}]})",
                                        "clips/Good.json");
    EXPECT_EQ(clip->Length(), 2.0f);
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_EQ(clip->GroundSpeed(), 1.5f);
    // The ground speed may be left out and is then 0; the length may not.
    EXPECT_EQ(AnimationClip::FromJson(R"({"length": 1})", "clips/InPlace.json")->GroundSpeed(), 0.0f);
    ASSERT_EQ(clip->Curves().size(), 1u);
    EXPECT_EQ(clip->Curves()[0].path, "Hips");
    // The message is only a part of the expected text, so a case can pin down the place of the
    // error without repeating the whole sentence. The refused key times are one beyond the clip's
    // length, 2 in a clip of 1 s, and one that goes back, 0.2 after 0.5.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1]", "clips/Bad.json: expected an object"},
        {"{\"length\": 1,", "clips/Bad.json: not valid JSON"},
        {R"({"loop": true})", "\"length\" is missing"},
        {R"({"length": 0})", "\"length\": must be above 0"},
        {R"({"length": 1, "speed": 2})", "unknown key \"speed\""},
        {R"({"length": 1, "groundSpeed": -1})", "\"groundSpeed\": must be 0 or more"},
        {R"({"length": 1, "groundSpeed": "fast"})", "\"groundSpeed\""},
        {R"({"length": 1, "curves": [{"rotation": []}]})", "\"curves\"[0]: \"path\" is missing"},
        {R"({"length": 1, "curves": [{"path": "A", "position": [[2, 0, 0, 0]]}]})",
         "\"curves\"[0].position[0]: time 2"},
        {R"({"length": 1, "curves": [{"path": "A", "position": [[0.5, 0, 0, 0], [0.2, 1, 1, 1]]}]})",
         "\"curves\"[0].position[1]: time 0.2"},
        {R"({"length": 1, "curves": [{"path": "A", "rotation": [[0, 0, 0, 0]]}]})",
         "\"curves\"[0].rotation[0]: expected [time, 4 numbers]"},
        {R"({"length": 1, "curves": [{"path": "A", "rotation": [[0, 0, 0, 0, 0]]}]})", "not a rotation"},
        {R"({"length": 1, "curves": [{"path": "A", "interpolation": "Step"}]})",
         "expected \"Linear\" or \"Cubic\""},
        {R"({"length": 1, "curves": [{"path": "A", "position": [[0, "x", 0, 0]]}]})",
         "position[0][1]: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AnimationClip::FromJson(c.text, "clips/Bad.json");
            // Reached only if the text was accepted. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
