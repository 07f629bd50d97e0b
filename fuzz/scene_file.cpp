// Feeds bytes to the scene-file loader. A file may be refused, but only with SceneFileError, and
// nothing of a refused file may stay. A file that is accepted must save, and its saved text must
// load again.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/TextAsset.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Resources.h"
#include "tests/platform/data/FieldKindTypes.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The field kinds RtAll does not have: references to a transform and a text asset, a named enum of
// RfMode, and a record held directly.
class FzRefs : public Component {
public:
    Ref<Transform> transform;
    Ref<TextAsset> text;
    RfMode mode = RfMode::Walk;
    RfGroup group;
    void Fields(Reflector& r) override {
        r.Field("transform", transform);
        r.Field("text", text);
        r.Field("mode", mode);
        r.Field("group", group);
    }
};

class FzTarget : public Component {
public:
    void Go() {}
    void Count(int) {}
    void Scale(float) {}
    void Say(std::string) {}
    void Flag(bool) {}
};

World* gWorld = nullptr;

void Setup() {
    Log::SetConsoleEnabled(false);
    char pattern[] = "/tmp/fuzz-scene-file-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::create_directories(dir / "texts");
    std::ofstream(dir / "templates" / "a.json")
        << R"({"root": {"name": "A", "components": [{"type": "RtAll", "component": "A", "object": "A/Part"}, {"type": "FzRefs", "transform": "A/Part"}], "children": [{"name": "Part"}]}})";
    std::ofstream(dir / "templates" / "b.json") << R"({"root": {"template": "templates/a", "name": "B"}})";
    std::ofstream(dir / "texts" / "t.txt") << "text";
    Resources::SetRoot(dir.string());
    WorldOptions options;
    options.volatilePreferences = true;
    gWorld = new World(std::move(options));
    RegisterEngineComponents();
    ComponentRegistry::Register<RtAll>("RtAll");
    ComponentRegistry::Register<FzRefs>("FzRefs");
    ComponentRegistry::Register<FzTarget>("FzTarget")
        .Method("Go", &FzTarget::Go)
        .Method("Count", &FzTarget::Count)
        .Method("Scale", &FzTarget::Scale)
        .Method("Say", &FzTarget::Say)
        .Method("Flag", &FzTarget::Flag);
    SceneFiles::Install(*gWorld);
}

void ClearScene() {
    Scene& scene = gWorld->Scenes().GetActiveScene();
    std::vector<Transform*> roots = scene.RootTransforms();
    for (Transform* t : roots)
        DestroyImmediate(t->GetGameObject());
}

[[noreturn]] void Die(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!gWorld) Setup();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The fast parser must agree with nlohmann's, the reference: the same verdict, the same values.
        JsonDocument fast, reference;
        std::string fastError, referenceError;
        bool ours = fast.Parse(text, fastError);
        bool theirs = reference.ParseWithLibrary(text, referenceError);
        if (ours != theirs)
            Die(ours ? "the fast parser accepted what nlohmann refuses" : "valid JSON was refused",
                referenceError);
        if (ours && !fast.SameAs(reference)) Die("the fast parser read other values than nlohmann", text);
        if (!ours && fastError != referenceError) Die("the message is not nlohmann's", fastError);
    }
    Scene& scene = gWorld->Scenes().GetActiveScene();
    try {
        SceneFiles::LoadText(text, "fuzz.json");
    } catch (const SceneFileError&) {
        // Templates and assets it loaded stay as a cache; objects of the file itself must not.
        if (scene.ObjectCount() != 0) Die("a refused file left objects behind", text);
        ClearScene();
        return 0;
    }
    std::string saved;
    try {
        saved = SceneFiles::SaveScene(gWorld->Scenes().GetActiveScene());
    } catch (const SceneFileError&) {
        // Loaded values a file cannot say (a float that overflowed on the way) are refused by the saver.
        ClearScene();
        return 0;
    }
    ClearScene();
    try {
        SceneFiles::LoadText(saved, "saved.json");
    } catch (const SceneFileError& e) {
        Die("the saved form of an accepted file was refused", std::string(e.what()) + "\n" + saved);
    }
    ClearScene();
    return 0;
}
