// CPU cost of drawing: preparing one frame (culling, batching by mesh and material, the UI canvas
// and the overlay) and walking it as a GPU backend would, with the null backend.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

WorldOptions Headless() {
    WorldOptions o;
    o.headless = true;
    o.volatilePreferences = true;
    return o;
}

// A level-sized scene: 2,000 mesh renderers over 5 shapes and 8 materials (one of them faded, so
// its renderers are drawn one by one, back to front), mostly in view, and a UI of 200 elements: 160 images
// (some filled) and 40 labels.
struct Scene2000 {
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<Transform*> movers;

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 5, -20});
        cam->AddComponent<Camera>();
        for (int i = 0; i < 8; ++i) {
            auto m = std::make_unique<Material>("m" + std::to_string(i));
            m->SetColor(Color(0.1f * float(i), 0.5f, 1.0f - 0.1f * float(i), i == 7 ? 0.5f : 1.0f));
            materials.push_back(std::move(m));
        }
        const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                        PrimitiveType::Capsule, PrimitiveType::Torus};
        for (int i = 0; i < 2000; ++i) {
            GameObject* o = Primitives::Create(shapes[i % 5], "r");
            // A block in view, its last rows behind the camera.
            o->GetTransform()->SetPosition(
                {float(i % 20) * 0.6f - 6.0f, float((i / 20) % 10) * 0.6f, float(i / 200) * 4.0f - 26.0f});
            o->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i * 7 % 8)].get());
            if (i % 10 == 0) movers.push_back(o->GetTransform());
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        for (int i = 0; i < 200; ++i) {
            GameObject* e = GameObject::Create("ui", canvas->GetTransform());
            auto* rt = e->AddComponent<RectTransform>();
            rt->SetSizeDelta({120, 60});
            rt->SetAnchoredPosition({float(i % 8) * 130.0f - 455.0f, float(i / 8) * 70.0f - 870.0f});
            if (i % 5 == 4) {
                auto* t = e->AddComponent<Text>();
                t->SetText("Score " + std::to_string(i * 37));
                t->SetFontSize(28);
            } else {
                auto* img = e->AddComponent<Image>();
                img->SetColor(Color(0.2f, 0.6f, 0.9f, 1));
                if (i % 5 == 1) {
                    img->SetType(ImageType::Filled);
                    img->SetFillAmount(0.6f);
                }
            }
        }
    }
};

}  // namespace

// One frame's CPU work: a tenth of the objects move (their matrices are recomputed), then the
// frame is prepared and handed to the null backend.
static void BM_DrawFrame2000(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterEngineComponents();  // the UI's pass of the frame among them
    World world(Headless());
    auto* module = static_cast<RenderModule*>(world.AddModule(std::make_unique<RenderModule>()));
    Scene2000 scene;
    scene.Build();
    world.Frame();
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        for (Transform* m : scene.movers)
            m->SetLocalEulerAngles({0, t * 90.0f, 0});
        module->PrepareFrame();
        module->Backend().Submit(module->LastFrame());
        benchmark::DoNotOptimize(module->LastFrame().stats.drawCalls);
    }
    const FrameStats& s = module->LastFrame().stats;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["culled"] = s.culled;
    state.counters["ui_vertices"] = s.uiVertices;
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DrawFrame2000)->Unit(benchmark::kMillisecond);

// One frame of a screen whose labels come in twelve font sizes (a settings page, a gallery): each
// size's glyphs are baked once and kept while the screen draws them.
static void BM_DrawLabelsInTwelveSizes(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RegisterEngineComponents();
    World world(Headless());
    auto* module = static_cast<RenderModule*>(world.AddModule(std::make_unique<RenderModule>()));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 24; ++i) {
        GameObject* e = GameObject::Create("label", canvas->GetTransform());
        auto* rt = e->AddComponent<RectTransform>();
        rt->SetSizeDelta({500, 40});
        rt->SetAnchoredPosition({0, float(i) * 40.0f - 460.0f});
        auto* t = e->AddComponent<Text>();
        t->SetText("Sonraki seviye " + std::to_string(i));
        t->SetFontSize(14 + 2 * (i % 12));
    }
    world.Frame();
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(module->LastFrame().stats.uiVertices);
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DrawLabelsInTwelveSizes)->Unit(benchmark::kMicrosecond);
