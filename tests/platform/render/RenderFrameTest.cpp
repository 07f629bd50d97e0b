// Meshes, materials and frame preparation headless: procedural shapes are closed and face
// outwards, renderers own their material copies, and a prepared frame batches opaque meshes by
// mesh and material, culls what is out of view and orders transparent things back to front.

#include <gtest/gtest.h>

#include <memory>

#include "platform/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Checks geometry and the draw lists built from it, without looking at any pixels. The primitive
// tests inspect meshes directly. Most of the frame tests share a world with a render module and
// one main camera: they add objects, step the world, and then read the commands of that camera's
// pass. A command does not hold its own data but points by offset into arrays shared by the whole
// frame, such as instances or world indices. Changes to a material or object show up in those
// lists only after another step.
TEST(RenderPrimitivesTest, ShapesAreWoundClockwiseFromOutsideWithUnitNormals) {
    struct Case {
        PrimitiveType type;
        Vector3 extents;
    };
    // The extents are half sizes, so the cylinder and the capsule are 2 units tall.
    const Case cases[] = {
        {PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},      {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Torus, {0.7f, 0.2f, 0.7f}},    {PrimitiveType::Plane, {5, 0, 5}},
        {PrimitiveType::Quad, {0.5f, 0.5f, 0}},
    };
    for (const Case& k : cases) {
        std::unique_ptr<Mesh> m = Primitives::Build(k.type);
        SCOPED_TRACE(std::string(PrimitiveTypeName(k.type)));
        // An empty mesh would pass the loops below without checking anything, so it ends the test
        // here.
        ASSERT_FALSE(m->Triangles().empty());
        EXPECT_EQ(m->Normals().size(), m->Vertices().size());
        EXPECT_EQ(m->Uv().size(), m->Vertices().size());
        EXPECT_NEAR(m->BoundsExtents().x, k.extents.x, 1e-3f);
        EXPECT_NEAR(m->BoundsExtents().y, k.extents.y, 1e-3f);
        EXPECT_NEAR(m->BoundsExtents().z, k.extents.z, 1e-3f);
        for (const Vector3& n : m->Normals())
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        const auto& v = m->Vertices();
        const auto& t = m->Triangles();
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points to the side the triangle faces, and it must
            // agree with the normal of the triangle's first vertex. A triangle with no area gives
            // a zero vector and is not counted as wrong.
            Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            Vector3 n = m->Normals()[t[i]];
            if (Vector3::Dot(face, n) < 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    // The quad faces a camera looking along +Z.
    EXPECT_NEAR(Primitives::Shared(PrimitiveType::Quad)->Normals()[0].z, -1.0f, 1e-6f);
    // Both calls must return the same mesh object, because meshes can only be batched when they
    // share one.
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Box), Primitives::Shared(PrimitiveType::Box));
}

TEST(RenderPrimitivesTest, MeshRefusesIndicesPastItsVertices) {
    LogCapture log;
    Mesh m("bad");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    uint64_t v = m.Version();
    // Three vertices allow indices 0 to 2, so 3 is refused. The next call is refused because two
    // indices do not make a triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_EQ(m.Triangles().size(), 3u);
    // A refused call keeps the old triangles and does not raise the version, so nothing that
    // compares versions sees a change.
    EXPECT_EQ(m.Version(), v);
    EXPECT_TRUE(log.Contains("index 3 at position 2", LogLevel::Error));
    EXPECT_EQ(m.GetBlendShapeIndex("smile"), -1);
    // A blend shape needs one offset per vertex: one offset for three vertices is refused, and the
    // name stays free for the valid call that follows.
    EXPECT_FALSE(m.AddBlendShape("smile", {{0, 1, 0}}));
    EXPECT_TRUE(m.AddBlendShape("smile", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(m.GetBlendShapeIndex("smile"), 0);
}

class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world takes ownership of the module; the fixture only keeps a plain pointer, which
        // is valid as long as w is.
        module = static_cast<RenderModule*>(w.world().AddModule(std::make_unique<RenderModule>()));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // The renderer keeps the pointer to m rather than a copy, so objects added with the same
    // material can share a batch. The caller's material has to stay alive for every step that
    // draws it.
    MeshRenderer* Add(PrimitiveType type, Vector3 at, Material* m) {
        GameObject* o = Primitives::Create(type);
        o->GetTransform()->SetPosition(at);
        auto* r = o->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
    // Valid only after a step has prepared a frame. Call it again after each later step to read
    // the new commands.
    const CameraPass& Pass() { return module->LastFrame().passes.at(0); }

    TestWorld w;
    RenderModule* module = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, OpaqueMeshesBatchByMeshAndMaterial) {
    Material a("a"), b("b");
    // The three kinds are added in turn, so objects of one batch are never neighbours in creation
    // order. Positions repeat after five, which does not matter for batching.
    for (int i = 0; i < 10; ++i) {
        Add(PrimitiveType::Box, {float(i % 5) - 2, 0, 0}, &a);
        Add(PrimitiveType::Sphere, {float(i % 5) - 2, 1, 0}, &a);
        Add(PrimitiveType::Box, {float(i % 5) - 2, -1, 0}, &b);
    }
    w.Step();
    const CameraPass& p = Pass();
    // Three pairs of mesh and material remain: box with a, sphere with a, and box with b, ten
    // objects each.
    ASSERT_EQ(p.commands.size(), 3u);
    int instances = 0;
    for (const DrawCommand& c : p.commands) {
        EXPECT_EQ(c.kind, DrawCommand::Kind::Instanced);
        EXPECT_EQ(c.count, 10u);
        instances += int(c.count);
    }
    EXPECT_EQ(instances, 30);
    EXPECT_EQ(module->LastFrame().instances.size(), 30u);
    // The cast relies on the module running with the null backend, which counts draw calls: one
    // for each command.
    auto* null = static_cast<NullRenderBackend*>(&module->Backend());
    EXPECT_EQ(null->LastDrawCalls(), 3);
}

TEST_F(RenderFrameTest, OutOfViewAndDisabledRenderersAreNotDrawn) {
    Material a("a");
    Add(PrimitiveType::Box, {0, 0, 0}, &a);
    Add(PrimitiveType::Box, {0, 0, -20}, &a);   // behind the camera
    Add(PrimitiveType::Box, {100, 0, 0}, &a);   // far to the side
    Add(PrimitiveType::Box, {0, 0, 2000}, &a);  // past the far plane
    MeshRenderer* off = Add(PrimitiveType::Box, {0, 1, 0}, &a);
    off->SetEnabled(false);
    MeshRenderer* hidden = Add(PrimitiveType::Box, {0, -1, 0}, &a);
    hidden->GetGameObject()->SetActive(false);
    MeshRenderer* otherLayer = Add(PrimitiveType::Box, {1, 0, 0}, &a);
    otherLayer->GetGameObject()->SetLayer(5);
    // The mask has every bit set but bit 5, so the camera skips the box on layer 5 and still sees
    // the default layer.
    camera->SetCullingMask(~(1 << 5));
    w.Step();
    EXPECT_EQ(module->LastFrame().stats.instances, 1);
    // Only the three boxes outside the view count as culled. The disabled, inactive and masked
    // ones are left out of both numbers.
    EXPECT_EQ(module->LastFrame().stats.culled, 3);
}

TEST_F(RenderFrameTest, FadedMaterialsDrawAfterOpaqueOnesFarthestFirst) {
    Material solid("solid");
    Material glass("glass");
    // An alpha below 1 is enough to make the material transparent and move it to the later queue.
    glass.SetColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(glass.IsTransparent());
    EXPECT_EQ(glass.RenderQueue(), 3000);
    // The nearer sphere is added first on purpose: drawing in creation order would give the wrong
    // result. The camera is at z = -10, so the distances are 5 and 15.
    MeshRenderer* nearR = Add(PrimitiveType::Sphere, {0, 0, -5}, &glass);
    MeshRenderer* farR = Add(PrimitiveType::Sphere, {0, 0, 5}, &glass);
    Add(PrimitiveType::Box, {0, 0, 0}, &solid);
    w.Step();
    const CameraPass& p = Pass();
    // One command for the box and one for each sphere. The spheres share mesh and material but
    // stay separate, so that each can be drawn in depth order.
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_FALSE(p.commands[0].transparent);
    EXPECT_TRUE(p.commands[1].transparent);
    const auto& inst = module->LastFrame().instances;
    // first is an offset into the frame's instance array, so the position read there tells which
    // sphere the command draws.
    EXPECT_NEAR(inst[p.commands[1].first].GetPosition().z, 5.0f, 1e-5f);
    EXPECT_NEAR(inst[p.commands[2].first].GetPosition().z, -5.0f, 1e-5f);
    (void)nearR;
    (void)farR;

    // Back to opaque: batched with nothing transparent left.
    glass.SetColor({1, 1, 1, 1});
    w.Step();
    // The two spheres now share one command and the box has the other.
    EXPECT_EQ(Pass().commands.size(), 2u);
}

TEST_F(RenderFrameTest, GetMaterialGivesEachRendererItsOwnCopy) {
    Material shared("shared");
    shared.SetColor(Color::red());
    shared.SetMainTextureOffset({0.25f, 0});
    MeshRenderer* r1 = Add(PrimitiveType::Box, {0, 0, 0}, &shared);
    MeshRenderer* r2 = Add(PrimitiveType::Box, {1, 0, 0}, &shared);
    // The first call makes a copy and puts it on the renderer in place of the shared material;
    // later calls return that same copy. Use SharedMaterial to read without making one.
    Material* own = r1->GetMaterial();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(r1->GetMaterial(), own);
    EXPECT_EQ(own->GetColor(), Color::red());
    // The named property and the main texture calls reach the same value: an offset set through
    // one is read back through the other.
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    own->SetColor("_Color", Color::blue());
    own->SetTextureOffset("_MainTex", {0.5f, 0.5f});
    EXPECT_EQ(shared.GetColor(), Color::red());
    EXPECT_EQ(r2->SharedMaterial(), &shared);
    EXPECT_EQ(r1->SharedMaterial(), own);
    EXPECT_EQ(own->MainTextureOffset(), Vector2(0.5f, 0.5f));
    w.Step();
    // Asking for its own material costs r1 its place in the batch, although mesh and shape are the
    // same as r2's.
    EXPECT_EQ(Pass().commands.size(), 2u);  // two materials now
    // Unknown properties read as defaults and are kept once set.
    EXPECT_FALSE(own->HasProperty("_EmissionColor"));
    EXPECT_EQ(own->GetColor("_EmissionColor"), Color::black());
    own->SetColor("_EmissionColor", Color::white());
    EXPECT_TRUE(own->HasProperty("_EmissionColor"));
}

TEST_F(RenderFrameTest, SpritesBecomeTexturedQuadsTintedByTheirColour) {
    Texture2D tex(64, 32);
    // The pivot is a fraction of the sprite's size, measured from its bottom left corner, and 32
    // is the number of pixels per world unit.
    auto sprite = Sprite::Create(&tex, {0.5f, 0}, 32);
    GameObject* o = GameObject::Create("sprite");
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(sprite.get());
    s->SetColor({1, 0, 0, 0.5f});
    w.Step();
    const FrameData& f = module->LastFrame();
    ASSERT_EQ(Pass().commands.size(), 1u);
    const DrawCommand& c = Pass().commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Dynamic);
    EXPECT_EQ(c.texture, &tex);
    // Two triangles of three indices each, sharing the four corner vertices checked next.
    EXPECT_EQ(c.count, 6u);
    ASSERT_EQ(f.worldVertices.size(), 4u);
    // 64 x 32 pixels at 32 per unit: 2 x 1 units, pivot at the bottom middle.
    EXPECT_EQ(f.worldVertices[0].position, Vector3(-1, 0, 0));
    // Vertices 0 and 2 are opposite corners, bottom left and top right, so these two checks fix
    // the size and the pivot together.
    EXPECT_EQ(f.worldVertices[2].position, Vector3(1, 1, 0));
    // The sprite's colour is carried by its vertices, not by a material.
    EXPECT_NEAR(f.worldVertices[0].color.a, 0.5f, 1e-6f);
}

TEST_F(RenderFrameTest, WorldSpaceCanvasesDrawTheirLabelsInTheWorld) {
    GameObject* c = GameObject::Create("Label Canvas");
    c->GetTransform()->SetPosition({2, 3, 0});
    // At this scale the 300 x 100 canvas becomes 3 x 1 world units.
    c->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = c->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 100});
    c->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    GameObject* l = GameObject::Create("Text", c->GetTransform());
    auto* lrt = l->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole canvas.
    lrt->SetAnchors({0, 0}, {1, 1});
    lrt->SetSizeDelta({0, 0});
    auto* text = l->AddComponent<Text>();
    text->SetText("+10");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    w.Step();
    // The canvas stays where its Transform put it.
    EXPECT_EQ(c->GetTransform()->Position(), Vector3(2, 3, 0));
    ASSERT_EQ(Pass().commands.size(), 1u);
    const DrawCommand& cmd = Pass().commands[0];
    EXPECT_EQ(cmd.kind, DrawCommand::Kind::Dynamic);
    EXPECT_EQ(cmd.texture, text->GetFont()->Atlas(40));
    // Three characters with one quad of six indices each. The texture is the atlas for size 40,
    // matching the font size set above.
    EXPECT_EQ(cmd.count, 3u * 6u);
    // Its glyphs lie around the canvas's place, within its 3 x 1 world units.
    for (uint32_t i = 0; i < cmd.count; ++i) {
        // cmd.first is an offset into the index array, and the index found there selects the
        // vertex, so both lookups are needed.
        Vector3 p =
            module->LastFrame().worldVertices[module->LastFrame().worldIndices[cmd.first + i]].position;
        // The tolerances are half the canvas size, 3 / 2 and 1 / 2, measured from its centre.
        EXPECT_NEAR(p.x, 2, 1.5f);
        EXPECT_NEAR(p.y, 3, 0.5f);
    }
    EXPECT_TRUE(module->LastFrame().uiDraws.empty());  // not on the screen-space overlay
}

TEST_F(RenderFrameTest, BlendShapeWeightsDeformADrawnCopy) {
    Mesh base("face");
    base.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    base.SetTriangles({0, 2, 1});
    // Only vertex 1 moves: at full weight it shifts by 1 along x.
    base.AddBlendShape("open", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
    GameObject* o = GameObject::Create("face");
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(&base);
    // With no weight set, the renderer hands out the shared mesh itself and makes no copy.
    EXPECT_EQ(r->DrawMesh(), &base);
    r->SetBlendShapeWeight(0, 50);
    r->SetBlendShapeWeight(3, 50);  // no such shape: ignored
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(3), 0);
    Mesh* drawn = r->DrawMesh();
    ASSERT_NE(drawn, &base);
    // Weights are percentages: 50 adds half the offset, 1 + 0.5 * 1 = 1.5. The base mesh must stay
    // unchanged, since other renderers may use it too.
    EXPECT_EQ(drawn->Vertices()[1], Vector3(1.5f, 0, 0));
    EXPECT_EQ(base.Vertices()[1], Vector3(1, 0, 0));
}

}  // namespace
