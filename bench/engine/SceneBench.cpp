// Scene files and copies: loading a 5,000-object scene file, loading a scene of 2,000 templates from
// one folder, and copying a 50-object template.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class BenchMover : public Component {
public:
    float _speed = 1;
    Vector3 _direction;
    std::string _label;
    Ref<BenchMover> _next;
    void Fields(Reflector& r) override {
        r.Field("_speed", _speed);
        r.Field("_direction", _direction);
        r.Field("_label", _label);
        r.Field("_next", _next);
    }
};

class BenchSpinner : public Component {
public:
    float _rate = 90;
    bool _world = false;
    Ref<Transform> _pivot;
    void Awake() override { _rate += 0.0f; }
    void Fields(Reflector& r) override {
        r.Field("_rate", _rate);
        r.Field("_world", _world);
        r.Field("_pivot", _pivot);
    }
};

WorldOptions BenchOptions() {
    WorldOptions o;
    o.volatilePreferences = true;
    return o;
}

// A scratch assets folder for the files the benchmarks load.
class ScratchAssets {
public:
    ScratchAssets() : old_(Resources::Root()) {
        char pattern[] = "/tmp/scene-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates" / "many");
        Resources::SetRoot(dir_.string());
    }
    ~ScratchAssets() {
        Resources::SetRoot(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    size_t Write(const std::string& path, const std::string& text) {
        std::ofstream(dir_ / path) << text;
        return text.size();
    }

private:
    std::string old_;
    fs::path dir_;
};

void Setup(World& world) {
    Log::SetConsoleEnabled(false);
    RegisterEngineComponents();
    ComponentRegistry::Register<BenchMover>("BenchMover");
    ComponentRegistry::Register<BenchSpinner>("BenchSpinner");
    SceneFiles::Install(world);
}

// Gives an object the two components of the benchmarks, pointing at next (a mover) and pivot.
void Furnish(GameObject* o, int i, BenchMover* next, Transform* pivot) {
    Transform* t = o->GetTransform();
    t->SetLocalPosition({float(i % 17) * 0.5f, float(i % 5), float(i) * 0.25f});
    t->SetLocalEulerAngles({0, float(i % 360), 0});
    auto* m = o->AddComponent<BenchMover>();
    m->_speed = 1.5f + float(i % 7);
    m->_direction = {0, 0, 1};
    m->_label = "bead";
    m->_next = next;
    auto* s = o->AddComponent<BenchSpinner>();
    s->_rate = float(i % 90);
    s->_pivot = pivot;
}

// Loading a scene file of 5,000 objects (40 rows of 124 beads under 40 row objects), each with a
// transform and two components with fields and references: parse, build, resolve and wake. The
// previous copy of the scene is unloaded outside the timing.
void BM_SceneLoad5k(benchmark::State& state) {
    ScratchAssets assets;
    World world(BenchOptions());
    Setup(world);
    constexpr int kRows = 40, kPerRow = 124;
    size_t bytes = 0;
    {
        // Build it in code and save it: the benchmark reads what the saver writes.
        Scene scene("big", -1);
        world.Scenes().SetBuildList(
            {{"build", "", [&](Scene&) {
                  int n = 0;
                  for (int r = 0; r < kRows; ++r) {
                      GameObject* row = GameObject::Create("Row " + std::to_string(r));
                      std::vector<GameObject*> beads;
                      for (int b = 0; b < kPerRow; ++b)
                          beads.push_back(
                              GameObject::Create("Bead " + std::to_string(b), row->GetTransform()));
                      Furnish(row, n++, nullptr, nullptr);
                      for (int b = 0; b < kPerRow; ++b)
                          Furnish(beads[size_t(b)], n++, nullptr, row->GetTransform());
                      for (int b = 0; b + 1 < kPerRow; ++b)
                          beads[size_t(b)]->GetComponent<BenchMover>()->_next =
                              beads[size_t(b + 1)]->GetComponent<BenchMover>();
                  }
              }}});
        world.LoadSceneNow(0);
        bytes = assets.Write("scenes/big.json", SceneFiles::SaveScene(world.Scenes().GetActiveScene()));
    }
    world.Scenes().SetBuildList({{"big", "scenes/big", nullptr}, {"empty", "", [](Scene&) {}}});
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadSceneNow(1);
        state.ResumeTiming();
        if (!world.LoadSceneNow(0, &error)) state.SkipWithError(error.c_str());
    }
    state.counters["objects"] = double(world.Scenes().GetActiveScene().ObjectCount());
    state.counters["file_kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_SceneLoad5k)->Unit(benchmark::kMillisecond);

// Loading a scene that instantiates 2,000 templates, each a file of its own in one folder (a
// root with a child, two components with fields and references): every lookup by path without
// extension, every template file read and built, and the copies made, resolved and woken. Each
// round starts with no template loaded; clearing and unloading happen outside the timing.
void BM_TemplateLoad2000(benchmark::State& state) {
    ScratchAssets assets;
    World world(BenchOptions());
    Setup(world);
    constexpr int kCount = 2000;
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < kCount; ++i) {
        std::string name = "t" + std::to_string(i);
        assets.Write(
            "templates/many/" + name + ".json",
            R"({"root": {"name": "Piece )" + std::to_string(i) +
                R"(", "components": [{"type": "BenchMover", "_speed": 2, "_label": "bead", "_next": "./Tip"},
                         {"type": "BenchSpinner", "_pivot": "."}], "children": [{"name": "Tip",
                         "position": [0, 1, 0], "components": [{"type": "BenchMover", "_next": ".."}]}]}})");
        scene += std::string(i ? "," : "") + R"({"template": "templates/many/)" + name +
                 R"(", "position": [)" + std::to_string(i % 50) + ", 0, " + std::to_string(i / 50) + "]}";
    }
    scene += "]}";
    assets.Write("scenes/many.json", scene);
    world.Scenes().SetBuildList({{"many", "scenes/many", nullptr}, {"empty", "", [](Scene&) {}}});
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadSceneNow(1);
        TemplateLibrary::Current().Clear();
        state.ResumeTiming();
        if (!world.LoadSceneNow(0, &error)) state.SkipWithError(error.c_str());
    }
    state.counters["templates"] = double(TemplateLibrary::Current().Count());
    state.counters["objects"] = double(world.Scenes().GetActiveScene().ObjectCount());
}
BENCHMARK(BM_TemplateLoad2000)->Unit(benchmark::kMillisecond);

// One copy of a 50-object template (a root, 7 children, 6 grandchildren each), every object with
// two components whose references point inside the template: copy, re-point and wake.
void BM_Instantiate50(benchmark::State& state) {
    ScratchAssets assets;
    World world(BenchOptions());
    Setup(world);
    {
        std::string text =
            R"({"root": {"name": "Piece", "components": [{"type": "BenchMover", "_next": "Piece/Arm 0"},
            {"type": "BenchSpinner", "_pivot": "."}], "children": [)";
        for (int a = 0; a < 7; ++a) {
            std::string arm = "Arm " + std::to_string(a);
            text += std::string(a ? "," : "") + R"({"name": ")" + arm +
                    R"(", "position": [1, 0, 0], "components": [
                {"type": "BenchMover", "_speed": 2, "_label": "arm", "_next": "./Tip 0"},
                {"type": "BenchSpinner", "_pivot": ".."}], "children": [)";
            for (int t = 0; t < 6; ++t)
                text +=
                    std::string(t ? "," : "") + R"({"name": "Tip )" + std::to_string(t) +
                    R"(", "scale": [0.5, 0.5, 0.5], "components": [{"type": "BenchMover", "_next": "Piece"},
                        {"type": "BenchSpinner", "_world": true, "_pivot": "../.."}]})";
            text += "]}";
        }
        text += "]}}";
        assets.Write("templates/piece.json", text);
    }
    GameObject* piece = SceneFiles::LoadTemplate("templates/piece");
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(Instantiate(piece));
        if (copies.size() == 256) {
            state.PauseTiming();
            for (GameObject* c : copies)
                DestroyImmediate(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = 50;
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);

}  // namespace
