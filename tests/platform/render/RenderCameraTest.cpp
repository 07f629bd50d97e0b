// Cameras headless: the main camera by tag, world / viewport / screen conversions and rays, which
// the kit's canvas and pointer helpers rely on.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Screen.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Checks camera lookup, coordinate conversions and off-screen rendering against numbers worked out
// by hand. The fixture sets a fixed screen size before each test, so expected pixel values can be
// plain constants, and one helper builds the cameras. Screen size is static state shared with
// other tests, which is why it is put back afterwards. The world is a fixture member, so it exists
// before the first camera is made and outlives the test body.
class RenderCameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::Reset(); }

    // By default the camera sits 10 units back on Z and looks along +Z, so a point at z = 0 has a
    // depth of 10.
    Camera* MakeCamera(const char* name, bool main, Vector3 at = {0, 0, -10}) {
        GameObject* o = GameObject::Create(name);
        if (main) o->SetTag("MainCamera");
        o->GetTransform()->SetPosition(at);
        return o->AddComponent<Camera>();
    }
    TestWorld w;
};

TEST_F(RenderCameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera("other", false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera("a", true);
    Camera* b = MakeCamera("b", true);
    EXPECT_EQ(Camera::Main(), a);
    // Deactivating the object and disabling the component are separate switches, and either one
    // takes a camera out of the lookup.
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), a);
    // b is still disabled and the third camera has no tag, so null is the only right answer once a
    // is gone. The lookup is checked after a step, not straight after Destroy.
    Destroy(a->GetGameObject());
    w.Step();
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST_F(RenderCameraTest, WorldViewportAndScreenPointsAgree) {
    Camera* c = MakeCamera("cam", true);
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // t is about 0.577, so at depth 10 the view reaches 5.77 units up and 5.77 * 0.5625 = 3.25
    // units sideways. The cases below put points on those edges, where the viewport value must be
    // 0 or 1.
    float t = std::tan(30.0f * 3.14159265f / 180.0f);  // half of the 60 degree view at distance 1
    float aspect = 1080.0f / 1920.0f;
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10 * t, 0}, {0.5f, 1.0f, 10}},
        {{-10 * t * aspect, -10 * t, 0}, {0.0f, 0.0f, 10}},
        {{5 * t * aspect, 0, -5}, {1.0f, 0.5f, 5}},
    };
    for (const Case& k : cases) {
        Vector3 v = c->WorldToViewportPoint(k.world);
        EXPECT_NEAR(v.x, k.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, k.viewport.y, 1e-4f);
        // Viewport z is the distance in front of the camera in world units, not a 0 to 1 depth:
        // world z = -5 seen from -10 gives 5.
        EXPECT_NEAR(v.z, k.viewport.z, 1e-4f);
        Vector3 s = c->WorldToScreenPoint(k.world);
        EXPECT_NEAR(s.x, k.viewport.x * 1080, 0.05f);
        EXPECT_NEAR(s.y, k.viewport.y * 1920, 0.05f);
        // s keeps its z, and that depth is what lets a single pixel be turned back into one world
        // point.
        Vector3 back = c->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - k.world).Magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(RenderCameraTest, ConversionsFollowTheCameraAndItsSettings) {
    Camera* c = MakeCamera("cam", true, {3, 2, 1});
    c->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +X
    Vector3 v = c->WorldToViewportPoint({13, 2, 1});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    // A point in front and to the camera's right (-Z seen from a camera looking along +X).
    EXPECT_GT(c->WorldToViewportPoint({13, 2, -1}).x, 0.5f);

    c->SetFieldOfView(90);
    float t = 1.0f;  // tan(45)
    // At 90 degrees the half height equals the depth, so 10 units above the axis at depth 10 is
    // the top edge.
    EXPECT_NEAR(c->WorldToViewportPoint({13, 2 + 10 * t, 1}).y, 1.0f, 1e-4f);

    c->SetOrthographic(true);
    c->SetOrthographicSize(4);
    // The orthographic size is half the view height: 2 + 4 = 6 is the top edge. The second point
    // is 37 units farther away and must give the same result.
    EXPECT_NEAR(c->WorldToViewportPoint({13, 6, 1}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(c->WorldToViewportPoint({50, 6, 1}).y, 1.0f, 1e-4f);
}

TEST_F(RenderCameraTest, ScreenPointRaysStartOnTheNearPlaneAndGoThroughThePoint) {
    Camera* c = MakeCamera("cam", true);
    Ray centre = c->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(centre.origin.z, -10 + c->NearClipPlane(), 1e-4f);
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);

    Vector3 target{1.5f, -2.0f, 4.0f};
    Vector3 s = c->WorldToScreenPoint(target);
    Ray r = c->ScreenPointToRay(s);
    Vector3 toTarget = (target - r.origin).Normalized();
    // The ray starts on the near plane, not at the camera, so the direction to the target is taken
    // from r.origin. A dot product of 1 between unit vectors means they are parallel.
    EXPECT_NEAR(Vector3::Dot(toTarget, r.direction), 1.0f, 1e-5f);
}

TEST_F(RenderCameraTest, ScreenSizeAndViewportRectDriveThePixelRect) {
    Camera* c = MakeCamera("cam", true);
    EXPECT_EQ(c->PixelWidth(), 1080);
    EXPECT_EQ(c->PixelHeight(), 1920);
    c->SetViewportRect({0.5f, 0, 0.5f, 0.5f});
    EXPECT_EQ(c->PixelWidth(), 540);
    // The rect starts halfway across the screen, so viewport x = 0 lands on pixel 540, not on 0.
    EXPECT_NEAR(c->ViewportToScreenPoint({0, 0, 0}).x, 540, 1e-3f);
    Screen::SetSize(400, 800);
    EXPECT_EQ(c->PixelHeight(), 400);
    RenderTexture target(64, 32);
    c->SetTargetTexture(&target);
    // With a target texture the pixel size comes from the texture instead of the screen: 64 wide,
    // and 64 / 32 gives the aspect of 2.
    c->SetViewportRect({0, 0, 1, 1});
    EXPECT_EQ(c->PixelWidth(), 64);
    EXPECT_FLOAT_EQ(c->Aspect(), 2.0f);
}

TEST_F(RenderCameraTest, HeadlessRenderIntoATextureGivesItsClearColour) {
    Camera* c = MakeCamera("cam", true);
    c->SetBackgroundColor({1, 0.5f, 0, 1});
    RenderTexture target(8, 8);
    c->SetTargetTexture(&target);
    c->Render();
    // ReadPixels copies from the active render texture, so the target has to be made active first.
    // That setting is static and is cleared again after the read.
    RenderTexture::SetActive(&target);
    Texture2D copy(8, 8, TextureFormat::RGB24, false);
    copy.ReadPixels({0, 0, 8, 8}, 0, 0);
    RenderTexture::SetActive(nullptr);
    Color p = copy.GetPixel(3, 3);
    EXPECT_NEAR(p.r, 1.0f, 0.01f);
    // Half intensity has no exact 8-bit value (127 / 255 = 0.498, 128 / 255 = 0.502), hence the
    // tolerance.
    EXPECT_NEAR(p.g, 0.5f, 0.01f);
    EXPECT_NEAR(p.b, 0.0f, 0.01f);
}

}  // namespace
