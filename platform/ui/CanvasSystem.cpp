/*
 * Turns active canvases into frame geometry and routes pointer presses to buttons. Screen canvases
 * are sorted, laid out and flattened into pixel-space triangles, while world canvases become draw
 * commands in a camera's pass. The overlay runs the OnGUI hooks first and then draws the labels
 * they queued. Presses are remembered per pointer between calls, so that a release reaches the
 * button where the press began, wherever the pointer is by then.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/FrameData.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

namespace {

// Maps a pointer id to the button it went down on. Entries are Refs because the button may be
// destroyed while the pointer is held.
std::map<int, Ref<Button>>& Pressed() {
    static std::map<int, Ref<Button>> pressed;
    return pressed;
}

// Walks depth first, parent before children and siblings in order, which is also the drawing
// order: later graphics cover earlier ones. An inactive object cuts off its whole subtree, whereas
// a disabled graphic is skipped alone and its children are still visited.
void Collect(Transform* t, std::vector<Graphic*>& out) {
    GameObject* o = t->GetGameObject();
    if (!o->ActiveInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
    for (const auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) out.push_back(g);
    for (int i = 0; i < t->ChildCount(); ++i)
        Collect(t->GetChild(i), out);
}

// Adds a graphic's mesh, moved to the screen, to the frame; neighbours with the same texture share
// one draw.
void Append(FrameData& frame, const UIMesh& mesh, const Matrix4x4* m, Color tint) {
    if (mesh.indices.empty()) return;
    // Mesh indices count from the mesh's own first vertex, so they are shifted by what the frame
    // already holds: with 8 vertices present, index 2 becomes 10.
    uint32_t base = uint32_t(frame.uiVertices.size());
    for (const UIVertex& v : mesh.vertices) {
        Vector2 p = v.position;
        if (m) {
            Vector3 w = m->MultiplyPoint3x4({p.x, p.y, 0});
            p = {w.x, w.y};
        }
        frame.uiVertices.push_back({p, v.uv, v.color * tint});
    }
    uint32_t first = uint32_t(frame.uiIndices.size());
    for (uint32_t i : mesh.indices)
        frame.uiIndices.push_back(base + i);
    // Only the last draw may grow, which keeps the drawing order, and only if its index range ends
    // where this one starts: a draw of 6 indices from 0 meets first = 6 and becomes one of 12.
    if (!frame.uiDraws.empty() && frame.uiDraws.back().texture == mesh.texture &&
        frame.uiDraws.back().firstIndex + frame.uiDraws.back().indexCount == first) {
        frame.uiDraws.back().indexCount += uint32_t(mesh.indices.size());
    } else {
        frame.uiDraws.push_back({mesh.texture, first, uint32_t(mesh.indices.size()), {}});
    }
}

template <class F>
void VisitObjects(Transform* t, F& f) {
    GameObject* o = t->GetGameObject();
    if (!o->ActiveInHierarchy()) return;
    f(o);
    for (int i = 0; i < t->ChildCount(); ++i)
        VisitObjects(t->GetChild(i), f);
}

}  // namespace

std::vector<Canvas*> CanvasSystem::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay && c->IsActiveAndEnabled() &&
            c->IsRootCanvas())
            roots.push_back(c);
    // The sort must be stable: canvases with equal sorting orders then stay in the order they were
    // enabled.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void CanvasSystem::CollectGraphics(Canvas& root, std::vector<Graphic*>& out) {
    // The order matters: the root is fitted to the current screen before layout runs beneath it,
    // and graphics are gathered last, after layout.
    root.RefreshRoot();
    LayoutGroup::LayoutAllUnder(root.GetTransform());
    Collect(root.GetTransform(), out);
}

void CanvasSystem::Build(FrameData& frame) {
    // These buffers persist between calls to reuse their storage, so two calls must not overlap.
    static std::vector<Graphic*> graphics;
    static UIMesh mesh;
    for (Canvas* root : RootCanvases()) {
        graphics.clear();
        CollectGraphics(*root, graphics);
        UIBuildContext context;
        context.pixelsPerUnit = root->ScaleFactor();
        for (Graphic* g : graphics) {
            Color tint = g->Tint();
            if (g->GetColor().a * tint.a <= 0.0f) continue;  // invisible: nothing to draw
            mesh.Clear();
            g->PopulateMesh(mesh, context);
            Append(frame, mesh, &g->GetTransform()->LocalToWorldMatrix(), tint);
        }
    }
    // Assigns the running total rather than adding to it, so the overlay can set it again after
    // appending labels.
    frame.stats.uiVertices = int(frame.uiVertices.size());
}

std::vector<Canvas*> CanvasSystem::WorldCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::All())
        if (c->RenderMode() == CanvasRenderMode::WorldSpace && c->IsActiveAndEnabled() && c->IsRootCanvas())
            out.push_back(c);
    return out;
}

void CanvasSystem::BuildWorld(FrameData& frame, CameraPass& pass, int cullingMask) {
    static std::vector<Graphic*> graphics;
    static UIMesh mesh;
    for (Canvas* root : WorldCanvases()) {
        int layer = root->GetGameObject()->Layer();
        // The root's layer decides for the whole canvas. Layer 5 tests bit value 32; a layer
        // outside 0..31 has no bit, so it skips the test and is drawn.
        if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
        graphics.clear();
        LayoutGroup::LayoutAllUnder(root->GetTransform());
        Collect(root->GetTransform(), graphics);
        UIBuildContext context;
        // Canvas units are world units scaled by the canvas; glyphs are baked at their size in units.
        context.pixelsPerUnit = 1;
        for (Graphic* g : graphics) {
            Color tint = g->Tint();
            if (g->GetColor().a * tint.a <= 0.0f) continue;
            mesh.Clear();
            g->PopulateMesh(mesh, context);
            // Leaves before anything is appended, so no command with a zero count is made.
            if (mesh.indices.empty()) continue;
            const Matrix4x4& m = g->GetTransform()->LocalToWorldMatrix();
            uint32_t base = uint32_t(frame.worldVertices.size());
            for (const UIVertex& v : mesh.vertices)
                frame.worldVertices.push_back(
                    {m.MultiplyPoint3x4({v.position.x, v.position.y, 0}), v.uv, v.color * tint});
            uint32_t first = uint32_t(frame.worldIndices.size());
            for (uint32_t i : mesh.indices)
                frame.worldIndices.push_back(base + i);
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Dynamic;
            cmd.transparent = true;
            cmd.material = Material::DefaultUnlit();
            cmd.texture = mesh.texture;
            cmd.first = first;
            cmd.count = uint32_t(mesh.indices.size());
            // Neighbours with the same picture share one draw.
            if (!pass.commands.empty()) {
                DrawCommand& last = pass.commands.back();
                if (last.kind == cmd.kind && last.texture == cmd.texture && last.material == cmd.material &&
                    last.first + last.count == cmd.first) {
                    last.count += cmd.count;
                    continue;
                }
            }
            pass.commands.push_back(cmd);
        }
    }
}

void CanvasSystem::RunOverlay(FrameData& frame) {
    GUI::BeginFrame();
    World* w = World::CurrentOrNull();
    if (w) {
        // Ids are copied first because a hook may destroy or disable components, or change the
        // list being walked. Each id is looked up again just before its call, and one that no
        // longer resolves is skipped.
        std::vector<ObjectId> hooks;
        for (Component* c : w->GuiComponents())
            hooks.push_back(c->Id());
        for (ObjectId id : hooks) {
            auto* c = static_cast<Component*>(Object::FromId(id));
            if (!c || !c->IsActiveAndEnabled()) continue;
            HookGuard::Call(c, "OnGUI", [c] { c->OnGUI(); });
        }
    }
    static UIMesh mesh;
    const float h = float(Screen::Height());
    for (const GUI::LabelCommand& l : GUI::Labels()) {
        TextSettings s;
        s.font = l.style.font;
        s.fontSize = float(l.style.fontSize > 0 ? l.style.fontSize : 13);
        s.alignment = l.style.alignment;
        s.wrap = l.style.wordWrap;
        // The overlay's rectangles only place text: it may spill out of them, as a label does.
        s.truncateLines = false;
        TextLayout layout;
        layout.Run(l.text, s, l.position.width, l.position.height);
        // Label positions count down from the top of the screen, but the mesh counts up from the
        // bottom: on a screen 1000 high, a label at y = 10 with height 20 gets a bottom edge of
        // 970.
        Rect r{l.position.x, h - l.position.y - l.position.height, l.position.width, l.position.height};
        mesh.Clear();
        layout.Emit(mesh, r, l.style.normal.textColor);
        // No matrix is passed, since the label's rectangle is already in screen pixels.
        Append(frame, mesh, nullptr, Color::white());
    }
    frame.stats.uiVertices = int(frame.uiVertices.size());
}

void CanvasSystem::ProcessPointers(const std::vector<PointerState>& pointers) {
    auto& pressed = Pressed();
    for (const PointerState& p : pointers) {
        if (!p.pressed && !p.released) continue;
        std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(p.position);
        // Only the topmost graphic counts: what it covers is blocked.
        Button* over = hits.empty() ? nullptr : hits.front().gameObject->GetComponentInParent<Button>();
        // The press is handled before the release, so a pointer that does both in one update still
        // completes a click.
        if (p.pressed) {
            if (over && over->Interactable()) {
                over->PointerDown();
                pressed[p.id] = over;
            } else {
                // Drops any older entry for this id, so a press that starts off a usable button
                // cannot end as a click on an earlier one.
                pressed.erase(p.id);
            }
        }
        if (p.released) {
            auto it = pressed.find(p.id);
            if (it == pressed.end()) continue;
            // The button is copied out and its entry erased before the call, because click
            // listeners may re-enter this code and change the map, which would invalidate the
            // iterator.
            Ref<Button> b = it->second;
            pressed.erase(it);
            // A release elsewhere is passed on too: the button then loses its pressed look without
            // clicking.
            if (b) b->PointerUp(over == b.Get());
        }
    }
}

bool CanvasSystem::IsPointerOverUI(Vector2 screenPoint) {
    return !GraphicRaycaster::RaycastAll(screenPoint).empty();
}

void CanvasSystem::Reset() {
    // Forgets held presses without notifying their buttons; a later release of such a pointer
    // finds no entry and is ignored.
    Pressed().clear();
}

}  // namespace Engine
