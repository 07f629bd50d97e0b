/*
 * Tests a screen point against the raycast targets that CanvasSystem::CollectGraphics lists in
 * drawing order. That call also lays out the rectangles, so it has to come before
 * ContainsScreenPoint. Raycast answers for one canvas and RaycastAll for the root screen-space
 * canvases, while the tag and name searches take the first match in RaycastAll's list.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    std::vector<Graphic*> graphics;
    CanvasSystem::CollectGraphics(*canvas->RootCanvas(), graphics);
    // Walks backwards because later graphics are drawn over earlier ones.
    for (size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g->RaycastTarget()) continue;
        // The list covers the whole root canvas, so graphics outside this canvas's subtree are
        // dropped; those of canvases nested below it stay.
        if (g->GetCanvas() != canvas && !g->GetTransform()->IsChildOf(canvas->GetTransform())) continue;
        RectTransform* rt = g->GetRectTransform();
        if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
        results.push_back({g->GetGameObject(), g, canvas, int(i)});
    }
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    std::vector<Canvas*> roots = CanvasSystem::RootCanvases();
    std::vector<Graphic*> graphics;
    // Continues the depth across canvases: if the first holds 3 graphics (0 to 2), the next starts
    // at 3, so its hits sort above all of the first's.
    int depthBase = 0;
    std::vector<RaycastResult> perCanvas;
    for (Canvas* root : roots) {
        graphics.clear();
        CanvasSystem::CollectGraphics(*root, graphics);
        for (size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i];
            if (!g->RaycastTarget()) continue;
            RectTransform* rt = g->GetRectTransform();
            if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
            perCanvas.push_back({g->GetGameObject(), g, root, depthBase + int(i)});
        }
        depthBase += int(graphics.size());
    }
    std::stable_sort(perCanvas.begin(), perCanvas.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results = std::move(perCanvas);
    return results;
}

GameObject* GraphicRaycaster::FirstWithTag(Vector2 screenPoint, std::string_view tag) {
    for (const RaycastResult& r : RaycastAll(screenPoint))
        if (r.gameObject->CompareTag(tag)) return r.gameObject;
    return nullptr;
}

GameObject* GraphicRaycaster::FirstWithName(Vector2 screenPoint, std::string_view name) {
    for (const RaycastResult& r : RaycastAll(screenPoint))
        if (r.gameObject->Name() == name) return r.gameObject;
    return nullptr;
}

}  // namespace Engine
