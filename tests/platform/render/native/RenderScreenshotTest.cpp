// Draws a small fixture scene in a real window under a virtual X display (Xvfb with Mesa's
// software GL) and checks pixels: an object's centre, a UI image's area, a label's text, and
// the screenshot written for a given frame. Skipped, with the reason, where no display can be
// started.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "platform/window/WindowModule.h"

extern char** environ;

// Mesa, X and SDL keep some allocations for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\nleak:libX11\nleak:libxcb\n"
           "leak:swrast_dri\nleak:libEGL\nleak:libglapi\nleak:libdbus\nleak:libGLdispatch\nleak:libdrm\n";
}

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// A private X display for this test program, started once.
class VirtualDisplay {
public:
    static VirtualDisplay& Get() {
        static VirtualDisplay d;
        return d;
    }
    bool Ready() const { return ready_; }
    const std::string& Why() const { return why_; }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

private:
    VirtualDisplay() {
        // Xvfb picks a free display itself and writes its number to the pipe (-displayfd), so test
        // processes running side by side never race for one.
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                         "0",    "1024x1280x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            why_ = "Xvfb could not be started (is the xvfb package installed?)";
            return;
        }
        pid_ = pid;
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[16];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, size_t(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        if (number.empty()) {
            why_ = "Xvfb started but gave no display number";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }

    pid_t pid_ = 0;
    bool ready_ = false;
    std::string why_;
};

struct Rgb {
    int r, g, b;
};

class OverlayLabel : public Component {
public:
    void OnGUI() override {
        GUIStyle s;
        s.fontSize = 40;
        s.normal.textColor = Color(1, 1, 0, 1);
        GUI::Label(Rect(0, 0, 400, 60), "OVERLAY 123", s);
    }
};

class RenderScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        if (!VirtualDisplay::Get().Ready())
            GTEST_SKIP() << "no display for the GL test: " << VirtualDisplay::Get().Why();
    }
    void TearDown() override { Screen::Reset(); }

    // The fixture scene: a camera looking at an unlit red box in the middle and a lit sphere to the
    // right; a canvas with a blue image in the lower-left corner, a white label at the top, and an
    // overlay label.
    void BuildScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->SetBackgroundColor({0.2f, 0.3f, 0.5f, 1});

        red_ = std::make_unique<Material>("red", ShaderKind::Unlit);
        red_->SetColor(Color::red());
        GameObject* box = Primitives::Create(PrimitiveType::Box, "box");
        box->GetTransform()->SetLocalScale({2, 2, 2});
        box->GetTransform()->SetEulerAngles({0, 30, 0});
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(red_.get());

        GameObject* sphere = Primitives::Create(PrimitiveType::Sphere, "sphere");
        sphere->GetTransform()->SetPosition({2.5f, 3, 0});
        sphere->GetComponent<MeshRenderer>()->GetMaterial()->SetColor(Color::green());

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();

        GameObject* img = GameObject::Create("Panel", canvas->GetTransform());
        auto* rt = img->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition({20, 20});
        img->AddComponent<Image>()->SetColor(Color::blue());

        GameObject* label = GameObject::Create("Label", canvas->GetTransform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->SetAnchors({0, 1}, {1, 1});
        lrt->SetPivot({0.5f, 1});
        lrt->SetSizeDelta({0, 200});
        lrt->SetAnchoredPosition({0, -300});
        auto* text = label->AddComponent<Text>();
        text->SetText("HELLO");
        text->SetFontSize(120);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor(Color::white());

        GameObject::Create("overlay")->AddComponent<OverlayLabel>();
    }

    Rgb At(const std::vector<uint8_t>& px, int w, int x, int y) {
        const uint8_t* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<Material> red_;
};

TEST_F(RenderScreenshotTest, FixtureSceneDrawsObjectsImageAndLabels) {
    TestWorld w;
    WindowOptions o;
    o.fps = 0;  // as fast as it goes
    std::string error;
    auto module = CreateWindowModule(o, &error);
    if (!module) GTEST_SKIP() << "no window: " << error;
    WindowModule* wm = module.get();
    w.world().AddModule(std::move(module));
    BuildScene();
    w.Step(2);

    std::vector<uint8_t> px;
    int width = 0, height = 0;
    wm->ReadScreen(px, width, height);
    ASSERT_EQ(width, Screen::Width());
    ASSERT_EQ(height, Screen::Height());
    ASSERT_GT(width, 100);

    // The box's centre, where the camera looks.
    Rgb centre = At(px, width, width / 2, height / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);

    // The lit sphere: green, shaded, never black.
    Vector3 sp = Camera::Main()->WorldToScreenPoint({2.5f, 3, 0});
    Rgb sphere = At(px, width, int(sp.x), int(sp.y));
    EXPECT_GT(sphere.g, 100);
    EXPECT_LT(sphere.r, 60);

    // The background away from everything.
    Rgb bg = At(px, width, width / 2, height / 8);
    EXPECT_NEAR(bg.r, 51, 2);
    EXPECT_NEAR(bg.g, 77, 2);
    EXPECT_NEAR(bg.b, 128, 2);

    // The UI image: 200 canvas units from (20, 20) at a scale of width / 1080.
    float s = float(width) / 1080.0f;
    for (auto [fx, fy] : {std::pair{0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}}) {
        Rgb p = At(px, width, int((20 + 200 * fx) * s), int((20 + 200 * fy) * s));
        EXPECT_EQ(p.b, 255) << fx;
        EXPECT_EQ(p.r, 0) << fx;
    }

    // The label: some white pixels (the letters) and some background between them, in its band.
    int white = 0, other = 0;
    int top = height - int(300 * s), bottom = height - int(500 * s);
    for (int y = bottom; y < top; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb p = At(px, width, x, y);
            (p.r > 240 && p.g > 240 && p.b > 240 ? white : other)++;
        }
    EXPECT_GT(white, 500);
    EXPECT_GT(other, white);

    // The overlay label: yellow letters in the top-left corner.
    int yellow = 0;
    for (int y = height - 60; y < height; ++y)
        for (int x = 0; x < 400; ++x) {
            Rgb p = At(px, width, x, y);
            if (p.r > 200 && p.g > 200 && p.b < 80) ++yellow;
        }
    EXPECT_GT(yellow, 100);
}

TEST_F(RenderScreenshotTest, WritesThePngOfTheAskedFrameAndQuits) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("shot-" + std::to_string(getpid()) + ".png")).string();
    std::filesystem::remove(path);
    TestWorld w;
    WindowOptions o;
    o.fps = 0;  // as fast as it goes
    o.screenshotPath = path;
    o.screenshotFrame = 3;
    std::string error;
    auto module = CreateWindowModule(o, &error);
    if (!module) GTEST_SKIP() << "no window: " << error;
    WindowModule* wm = module.get();
    w.world().AddModule(std::move(module));
    BuildScene();
    int frames = 0;
    while (!w.world().QuitRequested() && frames < 10) {
        w.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(wm->ScreenshotWritten()) << wm->ScreenshotError();
    std::string why;
    auto png = Texture2D::LoadFromFile(path, &why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->Width(), Screen::Width());
    Color c = png->GetPixel(png->Width() / 2, png->Height() / 2);
    EXPECT_NEAR(c.r, 1.0f, 0.01f);
    EXPECT_NEAR(c.g, 0.0f, 0.01f);
    std::filesystem::remove(path);
}

TEST_F(RenderScreenshotTest, CameraRendersIntoATextureThatReadsBackAsRgb) {
    TestWorld w;
    WindowOptions o;
    o.fps = 0;  // as fast as it goes
    o.hidden = true;
    std::string error;
    auto module = CreateWindowModule(o, &error);
    if (!module) GTEST_SKIP() << "no window: " << error;
    w.world().AddModule(std::move(module));
    BuildScene();
    w.Step();

    Camera* cam = Camera::Main();
    RenderTexture target(64, 96, 24);
    cam->SetTargetTexture(&target);
    Texture2D copy(64, 96, TextureFormat::RGB24, false);
    cam->Render();
    RenderTexture::SetActive(&target);
    copy.ReadPixels(Rect(0, 0, 64, 96), 0, 0);
    copy.Apply();
    cam->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);

    Color mid = copy.GetPixel(32, 48);
    EXPECT_NEAR(mid.r, 1.0f, 0.01f);
    EXPECT_NEAR(mid.g, 0.0f, 0.01f);
    Color corner = copy.GetPixel(2, 2);
    EXPECT_NEAR(corner.b, 0.5f, 0.02f);
}

}  // namespace
