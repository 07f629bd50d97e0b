/*
 * Keeps one shared list of enabled canvases and fits root screen-space canvases to the screen.
 * OnEnable and OnDisable maintain the list, which the UI system walks to find roots. A canvas
 * nested under an enabled one takes no placement from the screen: RefreshRoot leaves it alone and
 * CanvasSize reads its own rectangle.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnumNames.h"

namespace Engine {

namespace {

std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}

}  // namespace

Canvas::~Canvas() {
    // Covers destruction without a prior OnDisable; erasing a pointer that is not listed does
    // nothing.
    std::erase(List(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return List();
}

void Canvas::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(List(), this);
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, and a disabled canvas above does not count, so its children
    // can become roots.
    for (Transform* p = GetTransform()->Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* p = GetTransform()->Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
    if (auto* s = GetGameObject()->GetComponent<CanvasScaler>())
        return s->ComputeScaleFactor(Screen::Width(), Screen::Height());
    return 1.0f;
}

Vector2 Canvas::CanvasSize() const {
    if (renderMode_ == CanvasRenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        float s = ScaleFactor();
        // A 1080 x 1920 screen at scale 2 gives a canvas of 540 x 960 units.
        return {float(Screen::Width()) / s, float(Screen::Height()) / s};
    }
    // A world-space or nested canvas is as big as its own rectangle.
    if (auto* rt = GetGameObject()->GetComponent<RectTransform>()) return rt->Size();
    return {100, 100};
}

void Canvas::RefreshRoot() {
    if (renderMode_ != CanvasRenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    Transform* t = GetTransform();
    float s = ScaleFactor();
    Vector3 pos{float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f, 0};
    Vector3 scale{s, s, 1};
    // The rectangle's pivot sits at the screen centre; write only on change to keep transforms clean.
    if (Transform* parent = t->Parent()) {
        Vector3 ps = parent->LossyScale();
        // Divides out the parent's world scale so that the canvas still ends at s: with s = 2
        // under a parent scaled by 4, the local scale is 0.5. A zero parent axis skips the
        // division.
        scale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? 1 / ps.z : 1};
        if (t->Position() != pos) t->SetPosition(pos);
        if (t->Rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
    } else {
        if (!t->LocalPosition().Identical(pos)) t->SetLocalPosition(pos);
        if (t->LocalRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
    }
    if (!t->LocalScale().Identical(scale)) t->SetLocalScale(scale);
}

void Canvas::Fields(Reflector& r) {
    r.Field("renderMode", renderMode_);
    r.Field("sortingOrder", sortingOrder_);
}

}  // namespace Engine
