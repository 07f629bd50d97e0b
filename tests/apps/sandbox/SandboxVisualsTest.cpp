// The sandbox's visible parts: things move, fade and draw, and the button answers.

#include <gtest/gtest.h>

#include <memory>

#include "apps/sandbox/SandboxVisuals.h"
#include "platform/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Engine::Testing::TestWorld;

// Builds the sandbox's visible objects in a test world, advances 0.4 s and compares their
// rotation, height and opacity with values taken before the step. The render module's last frame
// then shows that they were drawn, and clicks on the button check the callback and the label.
TEST(RenderSandboxTest, ObjectsMoveAndFadeAndTheButtonCounts) {
    TestWorld w;
    // The world owns the module; this plain pointer is for reading its last frame.
    auto* module = static_cast<RenderModule*>(w.world().AddModule(std::make_unique<RenderModule>()));
    int sounds = 0;
    SandboxVisuals::Parts p = SandboxVisuals::Build([&] { ++sounds; });
    ASSERT_NE(p.camera, nullptr);
    EXPECT_EQ(Camera::Main(), p.camera);
    Vector3 spin0 = p.spinner->GetTransform()->EulerAngles();
    float y0 = p.bouncer->GetTransform()->Position().y;
    float a0 = p.fader->GetComponent<MeshRenderer>()->GetMaterial()->GetColor().a;
    w.StepSeconds(0.4);
    EXPECT_NE(p.spinner->GetTransform()->EulerAngles(), spin0);
    EXPECT_GT(p.bouncer->GetTransform()->Position().y, y0 + 0.5f);
    EXPECT_LT(p.fader->GetComponent<MeshRenderer>()->GetMaterial()->GetColor().a, a0);
    const FrameData& f = module->LastFrame();
    EXPECT_GE(f.stats.instances, 4);  // ground, box, sphere, torus
    EXPECT_FALSE(f.uiDraws.empty());

    // Click is called directly, so no pointer input or layout is involved.
    p.button->Click();
    p.button->Click();
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(p.label->GetText(), "Clicked 2 times");
}
