// Drawing and sound as the game and the kit use them: faces whose blend shapes come from mesh
// files, effect templates copied into the level, a bead's flash, a scrolling texture and a pool of
// sound sources on one object.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/system/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// An assets folder of the test's own, with the files it writes.
class TempAssets {
public:
    TempAssets() : old_(Resources::Root()) {
        root_ = std::filesystem::temp_directory_path() /
                ("usage_render_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "meshes");
        Resources::SetRoot(root_.string());
    }
    ~TempAssets() {
        Resources::SetRoot(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path) << text;
    }

private:
    std::string old_;
    std::filesystem::path root_;
};

class UsageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        SceneFiles::Install(w.world());
    }
    TestWorld w;
};

// A face mesh with named blend shapes, read from a mesh file that a scene points at; its shapes are
// found by name and a weight tween deforms the drawn copy.
TEST_F(UsageRenderTest, FaceMeshFileGivesNamedBlendShapesToATween) {
    TempAssets assets;
    assets.Write("meshes/usage_face.json", R"({
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
        "uv": [[0, 0], [1, 0], [0, 1]],
        "triangles": [0, 2, 1],
        "blendShapes": [
            {"name": "Smile", "deltas": [[0, 0, 0], [0, 0, 0], [0, 0, 0]]},
            {"name": "Blink", "deltas": [[0, 0, 0], [0, 0, 0], [0, -1, 0]]}
        ]})");
    SceneFiles::LoadText(R"({"objects": [{"name": "Face", "components": [
        {"type": "SkinnedMeshRenderer", "mesh": "meshes/usage_face"}]}]})",
                         "face.json");
    auto* smr = GameObject::Find("Face")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(smr, nullptr);
    Mesh* mesh = smr->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->Normals().size(), 3u);  // worked out when the file has none
    EXPECT_EQ(mesh->BlendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Blink"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("blink"), -1);

    int blink = mesh->GetBlendShapeIndex("Blink");
    Tweens::To<float>([smr, blink] { return smr->GetBlendShapeWeight(blink); },
                      [smr, blink](float v) { smr->SetBlendShapeWeight(blink, v); }, 100.0f, 0.5f, smr)
        .SetEase(Ease::Linear);
    w.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(blink), 100);
    EXPECT_EQ(smr->DrawMesh()->Vertices()[2], Vector3(0, 0, 0));
    EXPECT_EQ(AssetDatabase::Load<Mesh>("meshes/usage_face"), mesh);  // loaded once
}

// A mesh file that does not fit is refused with the file and the key; nothing half-made is kept.
TEST_F(UsageRenderTest, BadMeshFilesAreRefusedWithWhatAndWhere) {
    TempAssets assets;
    struct Case {
        const char* name;
        const char* text;
        const char* expect;
    } cases[] = {
        {"usage_bad_index", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})",
         "\"triangles\"[2] is 3, past the 3 vertices"},
        {"usage_bad_count", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})",
         "not a multiple of 3"},
        {"usage_bad_point", R"({"vertices": [[0,0,0],[1,0],[0,1,0]], "triangles": [0, 1, 2]})",
         "\"vertices\"[1]"},
        {"usage_bad_shape",
         R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 2],
             "blendShapes": [{"name": "Blink", "deltas": [[0,0,0]]}]})",
         "\"blendShapes\"[0].deltas: 1 offsets for 3 vertices"},
        {"usage_bad_key", R"({"vertices": [], "triangles": [], "colors": []})", "unknown key \"colors\""},
        {"usage_no_triangles", R"({"vertices": [[0,0,0]]})", "\"triangles\" is missing"},
        {"usage_bad_uv", R"({"vertices": [[0,0,0]], "triangles": [], "uv": [[0,0],[1,1]]})",
         "\"uv\" has 2 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write(std::string("meshes/") + c.name + ".json", c.text);
        std::string error;
        EXPECT_EQ(AssetDatabase::Find(typeid(Mesh), std::string("meshes/") + c.name, &error), nullptr);
        EXPECT_NE(error.find(std::string(c.name) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    // In a scene file, the refusal names the scene's place too.
    try {
        SceneFiles::LoadText(R"({"objects": [{"name": "Face", "components": [
            {"type": "SkinnedMeshRenderer", "mesh": "meshes/usage_bad_index"}]}]})",
                             "face.json");
        ADD_FAILURE() << "a scene with a bad mesh loaded";
    } catch (const SceneFileError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("face.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Face"), std::string::npos) << what;
    }
    EXPECT_EQ(GameObject::Find("Face"), nullptr);
    // The shapes are still there by their old names.
    EXPECT_NE(AssetDatabase::Load<Mesh>("primitives/Sphere"), nullptr);
}

// Effect templates copied into the level: a copy of a template that plays on awake plays at once
// at its new place (the template itself stays idle); one that does not waits for Play().
TEST_F(UsageRenderTest, EffectCopiesPlayOnAwakeWhereTheyArePut) {
    w.world().AddModule(std::make_unique<RenderModule>());
    // Templates are live trees that never wake: active objects under an inactive holder.
    GameObject* holder = GameObject::Create("templates");
    holder->SetActive(false);
    auto makeTemplate = [holder](const char* name, bool playOnAwake) {
        GameObject* t = GameObject::Create(name, holder->GetTransform());
        auto* ps = t->AddComponent<ParticleSystem>();
        ps->Main().loop = false;
        ps->Main().duration = 0.5f;
        ps->Main().playOnAwake = playOnAwake;
        ps->Main().startLifetime = 1;
        ps->Emission().rateOverTime = 0;
        ps->Emission().bursts = {ParticleBurst{0, 12, 12, 1, 0.01f}};
        return t;
    };
    GameObject* confetti = makeTemplate("confetti", true);
    GameObject* sparkle = makeTemplate("sparkle", false);

    GameObject* copy = Instantiate(confetti, Vector3(5, 0, -5), Quaternion::identity());
    Destroy(copy, 2);
    auto* ps = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(confetti->GetComponent<ParticleSystem>()->IsPlaying());
    w.Step();
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(5, 0, -5));

    GameObject* quiet = Instantiate(sparkle);
    auto* qs = quiet->GetComponent<ParticleSystem>();
    w.Step();
    EXPECT_FALSE(qs->IsPlaying());
    qs->Play();
    w.Step();
    EXPECT_EQ(qs->ParticleCount(), 12);

    Ref<GameObject> gone(copy);
    w.StepSeconds(2.1);
    EXPECT_FALSE(gone);
}

// A template coloured in code (its renderer's own material) keeps that colour in its copies, and
// each copy's colour is its own.
TEST_F(UsageRenderTest, CopiesKeepTheColourSetOnTheOriginalsOwnMaterial) {
    GameObject* bead = Primitives::Create(PrimitiveType::Sphere, "bead");
    const Color red(0.9f, 0.1f, 0.1f, 1);
    bead->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_Color", red);

    GameObject* copy = Instantiate(bead);
    auto* renderer = copy->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer->HasOwnMaterial());
    EXPECT_EQ(renderer->SharedMaterial()->GetColor("_Color"), red);

    renderer->GetMaterial()->SetColor("_Color", Color(0, 0, 1, 1));
    EXPECT_EQ(bead->GetComponent<MeshRenderer>()->SharedMaterial()->GetColor("_Color"), red);

    // A renderer on the shared material stays on it.
    GameObject* plain = Primitives::Create(PrimitiveType::Box, "plain");
    EXPECT_FALSE(Instantiate(plain)->GetComponent<MeshRenderer>()->HasOwnMaterial());
}

// A bead's flash: its shell takes the model's colour, fades out and hides itself when the fade
// completes; the model's own material is untouched.
TEST_F(UsageRenderTest, FlashCopiesTheModelColourFadesAndHides) {
    GameObject* model = Primitives::Create(PrimitiveType::Sphere, "model");
    model->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_Color", {0.9f, 0.2f, 0.1f, 1});
    GameObject* shell = Primitives::Create(PrimitiveType::Sphere, "fake");
    shell->SetActive(false);
    auto* fake = shell->GetComponent<MeshRenderer>();
    Material* flash = fake->GetMaterial();
    flash->SetColor("_Color", model->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color"));
    shell->SetActive(true);
    Vector3 scale = shell->GetTransform()->LocalScale();
    Tweens::Scale(shell->GetTransform(), scale * 4, 0.2f);
    RenderTweens::Fade(flash, 0, 0.2f).OnComplete([shell] { shell->SetActive(false); });
    w.StepSeconds(0.1);
    EXPECT_TRUE(shell->ActiveSelf());
    EXPECT_TRUE(flash->IsTransparent());  // drawn blended while it fades
    w.StepSeconds(0.15);
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_FLOAT_EQ(flash->GetColor().a, 0);
    EXPECT_FLOAT_EQ(flash->GetColor().r, 0.9f);
    EXPECT_EQ(model->GetComponent<MeshRenderer>()->GetMaterial()->GetColor(), Color(0.9f, 0.2f, 0.1f, 1));
}

// A texture scrolled along U by game time through the renderer's own material: the frame draws
// that material, and other objects sharing the original material do not scroll.
TEST_F(UsageRenderTest, ScrollingTextureOffsetIsTheRenderersOwn) {
    auto* module = static_cast<RenderModule*>(w.world().AddModule(std::make_unique<RenderModule>()));
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto shared = std::make_unique<Material>("road");
    GameObject* road = Primitives::Create(PrimitiveType::Quad, "road");
    GameObject* other = Primitives::Create(PrimitiveType::Quad, "other");
    other->GetTransform()->SetPosition({2, 0, 0});
    road->GetComponent<MeshRenderer>()->SetSharedMaterial(shared.get());
    other->GetComponent<MeshRenderer>()->SetSharedMaterial(shared.get());
    road->GetComponent<MeshRenderer>()->GetMaterial()->SetTextureOffset("_MainTex", {0.75f, 0});
    w.Step();
    bool drewScrolled = false, drewShared = false;
    for (const DrawCommand& c : module->LastFrame().passes.at(0).commands) {
        if (c.material && c.material->MainTextureOffset() == Vector2(0.75f, 0)) drewScrolled = true;
        if (c.material == shared.get()) drewShared = true;
    }
    EXPECT_TRUE(drewScrolled);
    EXPECT_TRUE(drewShared);
    EXPECT_EQ(shared->MainTextureOffset(), Vector2(0, 0));
}

// Five sources on the pool's own object, none playing on creation: a clip played by name takes the
// first idle source; a sixth sound while all five play is dropped; stopping by clip frees them.
TEST_F(UsageRenderTest, PoolOfSourcesOnOneObject) {
    AudioClip* click = AudioClip::Load("sounds/click");
    AudioClip* pop = AudioClip::Load("sounds/pop");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(pop, nullptr);
    GameObject* pool = GameObject::Create("AudioPool");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(pool->AddComponent<AudioSource>());
        sources.back()->SetPlayOnAwake(false);
    }
    auto play = [&](AudioClip* clip, bool loop, float volume, float pitch) -> AudioSource* {
        for (AudioSource* s : sources)
            if (!s->IsPlaying()) {
                s->SetClip(clip);
                s->SetLoop(loop);
                s->SetVolume(volume);
                s->SetPitch(pitch);
                s->Play();
                return s;
            }
        return nullptr;
    };
    for (AudioSource* s : sources)
        EXPECT_FALSE(s->IsPlaying());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(play(i % 2 ? pop : click, true, 0.5f, 1.1f), sources[size_t(i)]);
    EXPECT_EQ(play(click, false, 1, 1), nullptr);
    w.StepSeconds(click->Length() * 3);
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->IsPlaying());  // looping sources stay busy
    for (AudioSource* s : sources)
        if (s->Clip() == pop) s->Stop();
    AudioSource* next = play(click, false, 1, 0.9f);
    EXPECT_EQ(next, sources[1]);
    EXPECT_FLOAT_EQ(next->Pitch(), 0.9f);
    EXPECT_FALSE(next->Loop());
}

// A button wired in a scene file plays a sound and another stops it.
TEST_F(UsageRenderTest, ButtonsWiredInSceneFilesPlayAndStopSounds) {
    RegisterAudioComponents();
    SceneFiles::LoadText(R"({"objects": [
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": "sounds/pop", "loop": true, "playOnAwake": false}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "onClick": [{"target": "Music", "component": "AudioSource", "method": "Play"}]}]},
            {"name": "Quiet", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                "onClick": [{"target": "Music", "component": "AudioSource", "method": "SetVolume", "argument": 0.25},
                            {"target": "Music", "component": "AudioSource", "method": "Stop"}]}]}]}]})",
                         "sounds.json");
    auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsPlaying());
    GameObject::Find("Canvas/Play")->GetComponent<Button>()->Click();
    EXPECT_TRUE(music->IsPlaying());
    GameObject::Find("Canvas/Quiet")->GetComponent<Button>()->Click();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.25f);
}

// A clip keeps its samples for the run, but its device buffer belongs to one world's device: the
// next world (a new device) uploads it again instead of binding a name its device never made.
TEST(UsageAudioDeviceTest, ClipsUploadAgainForEachNewDevice) {
    AudioClip* click = AudioClip::Load("sounds/click");
    ASSERT_NE(click, nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        TestWorld w;
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(click);
        s->Play();
        if (!AudioModule::Get().HasDevice()) GTEST_SKIP() << "no OpenAL device, not even the null one";
        ASSERT_NE(click->Buffer(), 0u);
        EXPECT_TRUE(alIsBuffer(click->Buffer()));
        w.Step();
        EXPECT_TRUE(s->IsPlaying());
    }
    EXPECT_EQ(click->Buffer(), 0u);
}

}  // namespace
