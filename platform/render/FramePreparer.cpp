/*
 * Turns the registered renderers into the draw lists of a FrameData. FillLighting sets the values
 * shared by the whole frame, and PrepareCamera appends one pass per call. Opaque meshes are sorted
 * by a packed key and merged into instanced draws; after them come the blended items in drawing
 * order, where EmitDynamic builds triangles for those without a mesh, and then the world-space UI.
 * Commands hold ranges into vectors that the passes share, so these may only grow until the frame
 * is drawn. opaque_ and transparent_ are scratch lists, refilled for each camera.
 */
#include "platform/render/FramePreparer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UiPass.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"

namespace Engine {

namespace {

// A point is on the inner side when a*x + b*y + c*z + d >= 0. ExtractPlanes scales (a, b, c) to
// length 1, so that the sum is a distance in world units.
struct FrustumPlane {
    float a, b, c, d;
};

// The six planes of a GL clip volume (-w..w on each axis), normals pointing inwards.
void ExtractPlanes(const Matrix4x4& m, FrustumPlane out[6]) {
    auto row = [&](int r) { return Vector4(m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // The clip test x >= -w is the same as (r3 + r0) . p >= 0, and x <= w gives r3 - r0; rows 1
    // and 2 do this for y and z.
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        float len = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z);
        // A degenerate matrix can give a plane without a normal; it is left unscaled rather than
        // divided by zero.
        if (len < 1e-12f) len = 1;
        out[i] = {p[i].x / len, p[i].y / len, p[i].z / len, p[i].w / len};
    }
}

// Errs towards drawing: a sphere just outside a corner of the view can pass all six tests, which
// costs a draw but loses nothing visible. Comparing with -r relies on unit normals.
bool SphereVisible(const FrustumPlane planes[6], Vector3 c, float r) {
    for (int i = 0; i < 6; ++i)
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -r) return false;
    return true;
}

float MaxScale(const Matrix4x4& m) {
    // Squared lengths of the three transformed axes, so one root at the end will do. Scale (1, 3,
    // 2) gives 1, 9 and 4, hence 3; the largest is taken so that the scaled sphere still covers an
    // unevenly scaled mesh.
    float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
    float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
    float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

void Quad(FrameData& f, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector4 uv, Color col) {
    // a bottom-left, b bottom-right, c top-right, d top-left.
    uint32_t base = uint32_t(f.worldVertices.size());
    // uv holds the bottom-left corner in x, y and the top-right one in z, w.
    f.worldVertices.push_back({a, {uv.x, uv.y}, col});
    f.worldVertices.push_back({b, {uv.z, uv.y}, col});
    f.worldVertices.push_back({c, {uv.z, uv.w}, col});
    f.worldVertices.push_back({d, {uv.x, uv.w}, col});
    // Indices count from the start of the shared vertex list: with base 8 the triangles are 8, 9,
    // 10 and 8, 10, 11.
    f.worldIndices.insert(f.worldIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void FramePreparer::FillLighting(FrameData& frame) {
    frame.ambient = RenderSettings::AmbientLight();
    if (Light* sun = Light::Sun()) {
        frame.sunDirection = sun->GetTransform()->Forward();
        Color c = sun->GetColor();
        float i = sun->Intensity();
        // Intensity goes into the colour itself, so channels can exceed 1; alpha stays 1.
        frame.sunColor = {c.r * i, c.g * i, c.b * i, 1};
    } else {
        frame.sunDirection = RenderSettings::DefaultSunDirection();
        frame.sunColor = RenderSettings::DefaultSunColor();
    }
    frame.screenWidth = Screen::Width();
    frame.screenHeight = Screen::Height();
}

void FramePreparer::PrepareCamera(const Camera& camera, FrameData& frame) {
    // The reference is good only until another pass is added, as the vector may then move.
    CameraPass& pass = frame.passes.emplace_back();
    pass.camera = &camera;
    pass.target = camera.TargetTexture();
    pass.pixelRect = camera.PixelRect();
    pass.viewProjection = camera.ViewProjectionMatrix();
    pass.cameraPosition = camera.GetTransform()->Position();
    pass.clearColor = camera.ClearFlags() == CameraClearFlags::SolidColor;
    pass.clearDepth = camera.ClearFlags() != CameraClearFlags::Nothing;
    pass.background = camera.BackgroundColor();

    FrustumPlane planes[6];
    ExtractPlanes(pass.viewProjection, planes);
    const Vector3 eye = pass.cameraPosition;
    const Vector3 forward = camera.GetTransform()->Forward();
    const int mask = camera.CullingMask();

    opaque_.clear();
    transparent_.clear();
    uint32_t order = 0;
    for (Renderer* r : RenderRegistry::Renderers()) {
        // Counted before the layer test and once per camera: two cameras looking at one renderer
        // add 2.
        ++frame.stats.renderers;
        const GameObject* go = r->GetGameObject();
        int layer = go->Layer();
        // Mask 5 (bits 0 and 2) skips layer 1. A layer outside 0..31 has no bit, and shifting by
        // it would be undefined, so it is not filtered.
        if (layer >= 0 && layer < 32 && !(mask & (1 << layer))) continue;
        const Material* mat = r->SharedMaterial();
        const Mesh* mesh = nullptr;
        // The lists keep this pointer until the commands are built below, so transforms must not
        // change in between.
        const Matrix4x4* matrix = &go->GetTransform()->LocalToWorldMatrix();
        switch (r->Kind()) {
            case RendererKind::Mesh:
                mesh = static_cast<MeshRenderer*>(r)->GetMesh();
                break;
            case RendererKind::SkinnedMesh:
                mesh = static_cast<SkinnedMeshRenderer*>(r)->DrawMesh();
                break;
            default:
                break;
        }
        if (mesh) {
            if (mesh->Triangles().empty()) continue;
            Vector3 centre = matrix->MultiplyPoint3x4(mesh->BoundsCenter());
            if (!SphereVisible(planes, centre, mesh->BoundingRadius() * MaxScale(*matrix))) {
                ++frame.stats.culled;
                continue;
            }
            if (!mat->IsTransparent()) {
                // Queue in the top byte, then 24 bits of material index, then the mesh index:
                // sorting keeps queue order and brings equal material and mesh pairs together.
                // Queues share a step of ten: 2000 and 2009 both give 200, and 2550 and above all
                // give 255.
                uint64_t key = (uint64_t(std::clamp(mat->RenderQueue() / 10, 0, 255)) << 56) |
                               (uint64_t(mat->Id().index & 0xFFFFFFu) << 32) | uint64_t(mesh->Id().index);
                opaque_.push_back({key, matrix, mesh, mat});
                continue;
            }
            // Depth along the view direction, not straight-line distance, measured at the centre
            // of the mesh's bounds.
            float dist = Vector3::Dot(centre - eye, forward);
            transparent_.push_back(
                {mat->RenderQueue(), r->SortingOrder(), dist, order++, r, mesh, mat, matrix});
            continue;
        }
        // A mesh renderer that has no mesh draws nothing; without this line it would join the
        // dynamic items.
        if (r->Kind() == RendererKind::Mesh || r->Kind() == RendererKind::SkinnedMesh) continue;
        // Sprites, lines and particles are not culled, and are sorted by their object's origin.
        float dist = Vector3::Dot(matrix->GetPosition() - eye, forward);
        // Dynamic geometry goes through the blended list even with an opaque material, so a queue
        // of 2000 is raised to 3000, while 3100 stays.
        transparent_.push_back(
            {std::max(mat->RenderQueue(), 3000), r->SortingOrder(), dist, order++, r, nullptr, mat, matrix});
    }

    // Opaque: one instanced draw per run of equal (queue, material, mesh).
    std::sort(opaque_.begin(), opaque_.end(),
              [](const OpaqueItem& a, const OpaqueItem& b) { return a.key < b.key; });
    for (size_t i = 0; i < opaque_.size();) {
        size_t j = i;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Instanced;
        cmd.mesh = opaque_[i].mesh;
        cmd.material = opaque_[i].material;
        cmd.first = uint32_t(frame.instances.size());
        // Matrices of one run must lie side by side, as the command names them by first and count.
        // With 10 instances present, keys A, A, B give first 10, count 2 and then first 12, count
        // 1.
        while (j < opaque_.size() && opaque_[j].key == opaque_[i].key) {
            frame.instances.push_back(*opaque_[j].matrix);
            ++j;
        }
        cmd.count = uint32_t(j - i);
        frame.stats.instances += int(cmd.count);
        pass.commands.push_back(cmd);
        i = j;
    }

    // Transparent: by queue, then sorting order, then far to near.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  if (a.queue != b.queue) return a.queue < b.queue;
                  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                  if (a.distance != b.distance) return a.distance > b.distance;
                  // std::sort may reorder equal items; the running number settles ties, so that
                  // overlapping items at the same depth do not swap places.
                  return a.order < b.order;
              });
    for (const TransparentItem& t : transparent_) {
        if (t.mesh) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Instanced;
            cmd.transparent = true;
            cmd.mesh = t.mesh;
            cmd.material = t.material;
            cmd.first = uint32_t(frame.instances.size());
            // One draw per mesh: merging equal ones could break the far-to-near order with items
            // that lie between them.
            cmd.count = 1;
            frame.instances.push_back(*t.matrix);
            ++frame.stats.instances;
            pass.commands.push_back(cmd);
        } else {
            EmitDynamic(t, camera, frame, pass);
        }
    }
    // World-space canvases (labels over objects) after everything else, on top of what is behind.
    if (UiPass* ui = UiPass::Installed()) ui->BuildWorld(frame, pass, mask);
    // Read after BuildWorld so that commands it adds to this pass are counted too.
    frame.stats.drawCalls += int(pass.commands.size());
}

// Appends one item's triangles to the frame's shared lists and records the new index range as one
// command. The early returns come before anything is appended.
void FramePreparer::EmitDynamic(const TransparentItem& item, const Camera& camera, FrameData& frame,
                                CameraPass& pass) {
    const uint32_t firstIndex = uint32_t(frame.worldIndices.size());
    const Texture* texture = item.material->MainTexture();
    const Transform* tr = camera.GetTransform();
    const Vector3 camRight = tr->Right(), camUp = tr->Up();
    Renderer* r = item.renderer;

    switch (r->Kind()) {
        case RendererKind::Sprite: {
            auto* s = static_cast<SpriteRenderer*>(r);
            Sprite* sprite = s->GetSprite();
            if (!sprite) return;
            texture = sprite->GetTexture();
            Vector2 size = sprite->WorldSize();
            Vector2 pivot = sprite->Pivot();
            // The pivot is a fraction of the size and lands on the object's origin: size 2 by 1
            // with pivot (0.5, 0) spans x -1..1 and y 0..1.
            float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
            Vector4 uv = sprite->UvRect();
            // Swapping texture edges mirrors the picture but leaves the corners, and so the pivot,
            // in place.
            if (s->FlipX()) std::swap(uv.x, uv.z);
            if (s->FlipY()) std::swap(uv.y, uv.w);
            const Matrix4x4& m = *item.matrix;
            Color c = s->GetColor() * item.material->GetColor();
            Quad(frame, m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x1, y0, 0}),
                 m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x0, y1, 0}), uv, c);
            break;
        }
        case RendererKind::Line: {
            auto* l = static_cast<LineRenderer*>(r);
            const auto& pts = l->Positions();
            size_t n = pts.size();
            if (n < 2) return;
            // A copy, since the conversion and the closing point must not reach the renderer's own
            // positions.
            std::vector<Vector3> world(pts);
            if (!l->UseWorldSpace())
                for (Vector3& p : world)
                    p = item.matrix->MultiplyPoint3x4(p);
            // Repeating the first point adds the closing segment; n is read again so that width
            // and colour run over it as well.
            if (l->Loop()) world.push_back(world.front());
            n = world.size();
            Color mc = item.material->GetColor();
            uint32_t base = uint32_t(frame.worldVertices.size());
            for (size_t i = 0; i < n; ++i) {
                // Goes by point number, not length: five points give 0, 0.25, 0.5, 0.75 and 1. The
                // check for two points above keeps n - 1 from being 0.
                float t = float(i) / float(n - 1);
                // The direction at a point comes from both neighbours, which smooths the bends;
                // the end points use themselves for the missing one.
                Vector3 prev = world[i == 0 ? 0 : i - 1], next = world[i + 1 < n ? i + 1 : n - 1];
                Vector3 tangent = (next - prev).Normalized();
                Vector3 toEye = (tr->Position() - world[i]).Normalized();
                // Square to both the line and the sight line, so the ribbon turns its flat side to
                // the camera.
                Vector3 side = Vector3::Cross(tangent, toEye).Normalized();
                float w = Mathf::LerpUnclamped(l->StartWidth(), l->EndWidth(), t) * 0.5f;
                Color c = Color::LerpUnclamped(l->StartColor(), l->EndColor(), t) * mc;
                frame.worldVertices.push_back({world[i] - side * w, {t, 0}, c});
                frame.worldVertices.push_back({world[i] + side * w, {t, 1}, c});
            }
            for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
                // Each point owns two vertices, one per edge. With base 4, segment 1 starts at 6
                // and gives 6, 8, 9 and 6, 9, 7.
                uint32_t a = base + i * 2;
                frame.worldIndices.insert(frame.worldIndices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
            }
            break;
        }
        case RendererKind::Particles: {
            auto* ps = static_cast<ParticleSystem*>(r);
            const bool local = ps->Main().simulationSpace == ParticleSpace::Local;
            Color mc = item.material->GetColor();
            for (const Particle& p : ps->Particles()) {
                // Local particles move with their object; the others are already in world space.
                Vector3 pos = local ? item.matrix->MultiplyPoint3x4(p.position) : p.position;
                float half = ps->CurrentSize(p) * 0.5f;
                float a = p.rotation * Mathf::Deg2Rad;
                // The camera's axes turned by the particle's angle, so the square spins while
                // facing the view. At 90 degrees rx points along camUp and ry against camRight.
                Vector3 rx = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
                Vector3 ry = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
                Quad(frame, pos - rx - ry, pos + rx - ry, pos + rx + ry, pos - rx + ry, {0, 0, 1, 1},
                     ps->CurrentColor(p) * mc);
            }
            break;
        }
        default:
            return;
    }
    uint32_t count = uint32_t(frame.worldIndices.size()) - firstIndex;
    // A particle system with no live particles ends here, without an empty draw.
    if (count == 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Dynamic;
    cmd.transparent = true;
    cmd.material = item.material;
    cmd.texture = texture;
    cmd.first = firstIndex;
    cmd.count = count;
    pass.commands.push_back(cmd);
}

}  // namespace Engine
