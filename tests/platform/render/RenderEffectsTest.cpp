// Line renderers, particle systems and textures headless: the states the kit reads and writes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/TestWorld.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/time/Time.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Drives line renderers, particle systems and textures through their public calls and compares
// what they report with exact counts, positions and colours. The line and texture tests write
// values, read them back and then try bad indices, sizes or data. The particle tests share a
// fixture that creates systems; they set a system up first, start it with Play, Emit or play on
// awake, and then move time on. Time passes either through world steps or through direct Simulate
// calls.
TEST(RenderLineTest, PointCountSingleWritesAndBulkRead) {
    TestWorld w;
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    // Growing the count keeps the points already set, as the bulk read below confirms.
    line->SetPositionCount(line->PositionCount() + 1);
    line->SetPosition(2, {7, 8, 9});
    EXPECT_EQ(line->GetPosition(2), Vector3(7, 8, 9));
    std::vector<Vector3> out(line->PositionCount());
    EXPECT_EQ(line->GetPositions(out), 3);
    EXPECT_EQ(out, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    // GetPositions fills no more than the vector's size and returns how many it wrote; it does not
    // resize the vector.
    std::vector<Vector3> small(2);
    EXPECT_EQ(line->GetPositions(small), 2);

    // Valid indices are 0 to 2 here. A bad index logs an error and never grows the line.
    line->SetPosition(3, {0, 0, 0});
    line->SetPosition(-1, {0, 0, 0});
    EXPECT_TRUE(w.log().Contains("SetPosition index 3 is outside the 3 points", LogLevel::Error));
    EXPECT_EQ(line->PositionCount(), 3);
    line->SetPositionCount(0);
    EXPECT_EQ(line->PositionCount(), 0);
    // A negative count gives an empty line.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}

class RenderParticleTest : public ::testing::Test {
protected:
    // playOnAwake is set while the construction scope is still open, so it is in place by the time
    // the scope closes. The other settings can be changed after Make returns.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* o = GameObject::Create("fx");
        ParticleSystem* p = nullptr;
        {
            World::ConstructionScope scope(w.world());
            p = o->AddComponent<ParticleSystem>();
            p->Main().playOnAwake = playOnAwake;
        }
        return p;
    }
    TestWorld w;
};

TEST_F(RenderParticleTest, BurstsEmitTheirCountAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* p = Make();
    p->Main().loop = false;
    p->Main().duration = 1;
    p->Main().startLifetime = 0.5f;
    p->Emission().rateOverTime = 0;
    // The second burst fires 10 particles at 0.5 s and, having two cycles 0.25 s apart, 10 more at
    // 0.75 s. With a lifetime of 0.5 s, the 30 from time 0 are gone just after the second burst
    // begins.
    p->Emission().bursts = {{0, 30, 30, 1, 0.01f}, {0.5f, 10, 10, 2, 0.25f}};
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    w.Step();
    EXPECT_EQ(p->ParticleCount(), 30);
    w.StepSeconds(0.55);  // 0.57 s in: the first burst has died, the second has come
    EXPECT_EQ(p->ParticleCount(), 10);
    w.StepSeconds(0.25);  // its second cycle at 0.75 s
    // At about 0.82 s both cycles are alive, since the earlier one lasts until about 1.0 s.
    EXPECT_EQ(p->ParticleCount(), 20);
    EXPECT_TRUE(p->IsPlaying());
    w.StepSeconds(1.0);  // past the duration and every lifetime
    EXPECT_EQ(p->ParticleCount(), 0);
    // With looping off the system stops by itself once its duration has passed and no particle is
    // left; nothing calls Stop here.
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(RenderParticleTest, StopEndsEmissionAndLetsParticlesFinishUnlessCleared) {
    ParticleSystem* p = Make(true);
    p->Main().startLifetime = 1;
    p->Emission().rateOverTime = 60;
    w.Step();  // playing on awake
    EXPECT_TRUE(p->IsPlaying());
    w.StepSeconds(0.5);
    int alive = p->ParticleCount();
    // 60 per second for 0.5 s gives 30, and none has reached its 1 s lifetime. The margin of 2
    // allows for where the frame steps fall.
    EXPECT_NEAR(alive, 30, 2);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->IsEmitting());
    w.StepSeconds(0.2);
    EXPECT_LE(p->ParticleCount(), alive);
    EXPECT_GT(p->ParticleCount(), 0);
    // Now 1.2 s after Stop, longer than the lifetime of even the last particle emitted.
    w.StepSeconds(1.0);
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    w.StepSeconds(0.2);
    EXPECT_GT(p->ParticleCount(), 0);
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(RenderParticleTest, SpeedGravityAndColourOverLife) {
    ParticleSystem* p = Make();
    p->Shape().enabled = false;  // straight along +Z
    p->Main().startSpeed = 2;
    p->Main().gravityModifier = 1;
    p->Main().startLifetime = 2;
    p->Main().startColor = Color::white();
    p->ColorOverLifetime().enabled = true;
    p->ColorOverLifetime().color = Gradient::TwoColors({1, 1, 1, 1}, {1, 0, 0, 0});
    // Emit adds a particle without Play, and Simulate then moves it on without any world step.
    p->Emit(1);
    ASSERT_EQ(p->ParticleCount(), 1);
    p->Simulate(0.5f);
    p->Simulate(0.5f);
    const Particle& q = p->Particles()[0];
    EXPECT_NEAR(q.position.z, 2.0f, 1e-4f);
    // Semi-implicit steps of 0.5 s: v = -4.905 then -9.81, so y = -(4.905 + 9.81) * 0.5.
    EXPECT_NEAR(q.position.y, -7.3575f, 1e-3f);
    Color c = p->CurrentColor(q);
    // The particle is 1 s into a 2 s life, so the gradient is read at its middle: alpha and green
    // have both gone from 1 to 0.5.
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
}

TEST_F(RenderParticleTest, TimeScaleZeroFreezesUnlessUnscaled) {
    ParticleSystem* frozen = Make();
    ParticleSystem* live = Make();
    live->Main().useUnscaledTime = true;
    for (ParticleSystem* p : {frozen, live}) {
        p->Shape().enabled = false;
        p->Main().startLifetime = 10;
        p->Emit(1);
    }
    Time::SetTimeScale(0);
    w.StepSeconds(0.5);
    // The time scale is static, so it is put back to 1 before it can slow down later tests.
    Time::SetTimeScale(1);
    EXPECT_NEAR(frozen->Particles()[0].position.z, 0.0f, 1e-5f);
    EXPECT_GT(live->Particles()[0].position.z, 2.0f);
}

TEST_F(RenderParticleTest, PlayWithChildrenReachesTheirSystems) {
    ParticleSystem* parent = Make();
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    auto* sub = child->AddComponent<ParticleSystem>();
    // The child was not made through Make, so it is stopped first; that way, playing later can
    // only come from the parent's call.
    sub->Stop();
    parent->Play();
    EXPECT_TRUE(sub->IsPlaying());
    // Passing false stops the parent alone, while the default argument includes the children.
    parent->Stop(false);
    EXPECT_TRUE(sub->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(sub->IsPlaying());
}

TEST(RenderTextureTest, PixelsRoundTripThroughPng) {
    // Unequal width and height make swapped axes or a flipped row show up in the checks below.
    Texture2D t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixel(0, 0, Color::red());
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    t.SetPixel(5, 5, Color::green());  // outside: ignored
    std::vector<uint8_t> png = t.EncodeToPNG();
    Texture2D back(1, 1);
    std::string error;
    ASSERT_TRUE(back.LoadImage(png.data(), png.size(), &error)) << error;
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.GetPixel(0, 0), Color::red());  // the bottom row stays the bottom row
    EXPECT_NEAR(back.GetPixel(2, 1).a, 0.5f, 0.01f);
    EXPECT_EQ(back.GetPixel(-3, -3), Color::red());  // reads clamp

    const uint8_t junk[] = {1, 2, 3, 4, 5};
    uint64_t version = back.Version();
    // A failed load must leave the picture as it was: same size and same version number.
    EXPECT_FALSE(back.LoadImage(junk, sizeof junk, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Version(), version);
    EXPECT_EQ(Texture2D::LoadFromFile("/nonexistent/x.png", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);
}

TEST(RenderTextureTest, TwoPixelGradientBlendsBetweenItsRows) {
    // A 1 x 2 picture stretched with bilinear filtering: bottom colour below a quarter, top above
    // three quarters, the mean in the middle.
    Texture2D t(1, 2, TextureFormat::RGBA32, false);
    t.SetPixel(0, 0, Color::black());
    t.SetPixel(0, 1, Color::white());
    // Row centres lie at 0.25 and 0.75. Sampling at 0.1 falls below the lowest centre, and
    // clamping keeps it pure black where a repeating texture would mix in the top row.
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.1f), Color::black());
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.25f), Color::black());
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.9f), Color::white());
}

}  // namespace
