/*
 * Works out a UI element's rectangle from its parent's and keeps the object's Transform in step
 * with its anchored position. Adopt reads a direct Transform move back into anchored_, and Apply
 * writes anchored_ out as a local position; written_ is how the two tell an outside move from
 * their own. Sizes are not stored but computed up the parent chain on each call, so a changed
 * parent shows at once in GetRect, while Transforms follow only when Sync or a setter runs.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine {

namespace {

// Each axis has its own factor, unclamped, so a pivot outside 0..1 extrapolates.
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the anchors change: Adopt measures a direct Transform move against the current
    // reference point, and new anchors would give that move a different offset.
    Vector2 keep = AnchoredPosition();
    anchorMin_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 keep = AnchoredPosition();
    anchorMax_ = v;
    SetAnchoredPosition(keep);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Vector2 keep = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(Vector2 v) {
    // The pivot also sets the reference point between separated anchors, so the same read-first
    // order applies.
    Vector2 keep = AnchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(keep);
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* c = GetGameObject()->GetComponent<Canvas>();
    return c && c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay && c->IsRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform()->Parent();
    return p ? p->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    RectTransform* p = ParentRect();
    return p ? p->GetRect() : Rect();
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    // A root overlay canvas takes its size from the screen side; its anchors and size delta are
    // ignored.
    if (Canvas* c = DrivingCanvas()) {
        size = c->CanvasSize();
    } else {
        Rect p = ParentRectValue();
        // With a parent 800 wide, anchors 0 to 1 and a size delta of -20 give 780; equal anchors
        // give the size delta itself.
        size = {p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
    Rect p = ParentRectValue();
    Vector2 lo = {p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    Vector2 hi = {p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    // The pivot picks the point between the anchors: for a parent from -400 to 400 with anchors
    // 0.25 and 0.75, lo is -200 and hi 200, so pivot 0.5 gives 0 and pivot 1 gives 200.
    return LerpV(lo, hi, pivot_);
}

void RectTransform::Adopt() const {
    // An anchored position just read from a file or copied from an original has not reached the
    // Transform yet: it wins, and the next Apply writes it.
    if (pending_) return;
    if (!ParentRect()) {
        // A root outside any UI (a world-space canvas): its Transform alone places it.
        Vector3 lp = GetTransform()->LocalPosition();
        anchored_ = {lp.x, lp.y};
        return;
    }
    // Until the first Apply under a parent, written_ holds nothing to compare with, so anchored_
    // stands.
    if (!synced_) return;
    Vector3 lp = GetTransform()->LocalPosition();
    // Moved by someone else since the last write: that move is the new anchored position.
    if (lp.x != written_.x || lp.y != written_.y) {
        Vector2 ref = ReferencePoint();
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
        // Marks the move as taken in. Otherwise a later parent resize would have it measured again
        // from a new reference point, changing the anchored position.
        written_ = lp;
    }
}

void RectTransform::Apply() const {
    pending_ = false;
    if (DrivingCanvas()) return;  // a root canvas's Transform follows the screen
    if (!ParentRect()) {
        Transform* t = GetTransform();
        Vector3 lp = t->LocalPosition();
        if (lp.x != anchored_.x || lp.y != anchored_.y) t->SetLocalPosition({anchored_.x, anchored_.y, lp.z});
        return;
    }
    Transform* t = GetTransform();
    Vector3 lp = t->LocalPosition();
    Vector2 ref = ReferencePoint();
    Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
    if (!want.Identical(lp)) t->SetLocalPosition(want);
    // Holds exactly what the Transform was given, because Adopt compares without tolerance; z is
    // the Transform's own.
    written_ = want;
    synced_ = true;
}

void RectTransform::Awake() {
    if (pending_) SyncChain();
}

void RectTransform::Sync() const {
    // Adopt has to come first, or Apply would overwrite a direct move with the old anchored
    // position.
    Adopt();
    Apply();
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->ParentRect())
        chain.push_back(r);
    // The chain holds at least this element, so back() is valid. The root is refreshed before any
    // Sync because the sizes below derive from its canvas size.
    if (Canvas* root = chain.back()->DrivingCanvas()) root->RefreshRoot();
    // Parents first, from the topmost rectangle down to this one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Adopt();
    anchored_ = p;
    Apply();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, GetTransform()->LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    Transform* t = GetTransform();
    Vector3 lp = t->LocalPosition();
    if (lp.z != p.z) {
        Adopt();
        // Only z changes here; the Apply in SetAnchoredPosition then keeps whatever z it finds.
        t->SetLocalPosition({lp.x, lp.y, p.z});
        written_.z = p.z;
    }
    SetAnchoredPosition({p.x, p.y});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect p = ParentRectValue();
    // Inverse of GetRect: a parent 800 wide with anchors 0 to 0.5 spans 400, so a size of 300
    // stores -100.
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - p.height * (anchorMax_.y - anchorMin_.y);
}

Vector2 RectTransform::OffsetMin() const {
    // Size 780 in an anchor span of 800, pivot 0.5 and anchored position 0 give -390 + 400 = 10.
    Vector2 size = GetRect().Size();
    Vector2 a = AnchoredPosition();
    Rect p = ParentRectValue();
    Vector2 anchorSpan = {p.width * (anchorMax_.x - anchorMin_.x), p.height * (anchorMax_.y - anchorMin_.y)};
    // Offset of the lower-left corner from the lower-left anchor.
    return {a.x - size.x * pivot_.x + anchorSpan.x * pivot_.x,
            a.y - size.y * pivot_.y + anchorSpan.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
    Vector2 size = GetRect().Size();
    Vector2 a = AnchoredPosition();
    Rect p = ParentRectValue();
    Vector2 anchorSpan = {p.width * (anchorMax_.x - anchorMin_.x), p.height * (anchorMax_.y - anchorMin_.y)};
    // The same numbers give 390 - 400 = -10, an inset from the upper-right anchor.
    return {a.x + size.x * (1 - pivot_.x) - anchorSpan.x * (1 - pivot_.x),
            a.y + size.y * (1 - pivot_.y) - anchorSpan.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Keeps the upper-right corner still: raising the offset from 10 to 30 cuts the size by 20
    // and, at pivot 0.5, moves the pivot by 10.
    Vector2 offsetChange = v - OffsetMin();
    sizeDelta_ -= offsetChange;
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + offsetChange.x * (1 - pivot_.x), a.y + offsetChange.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // Mirror case: the lower-left corner stays, and the pivot moves by its own share of the
    // growth.
    Vector2 offsetChange = v - OffsetMax();
    sizeDelta_ += offsetChange;
    Vector2 a = AnchoredPosition();
    SetAnchoredPosition({a.x + offsetChange.x * pivot_.x, a.y + offsetChange.y * pivot_.y});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // TransformPoint goes through the ancestors' Transforms, so they must be up to date too.
    SyncChain();
    Rect r = GetRect();
    const Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.x, r.y, 0});
    corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Inside a convex quad (rotation allowed): the point is on the same side of all four edges.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        // A point on an edge's line takes no side, so the border counts as inside. Comparing with
        // the first non-zero sign accepts either winding, as when a scale mirrors the rectangle.
        if (cross == 0) continue;
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    // Still zero only if every cross product was, as on a rectangle collapsed to a line or point,
    // which contains nothing.
    return sign != 0;
}

void RectTransform::Fields(Reflector& r) {
    Adopt();  // a Transform moved directly is saved as the anchored position it shows
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("sizeDelta", sizeDelta_);
    // Taken after Adopt, so a Transform move read back there is not mistaken for a loaded value.
    Vector2 before = anchored_;
    r.Field("anchoredPosition", anchored_);
    // Read from a file or copied from an original: the Transform has yet to follow. (Saving and
    // dumps leave the value alone, so a Transform being moved meanwhile keeps its move.)
    if (anchored_.x != before.x || anchored_.y != before.y) pending_ = true;
}

}  // namespace Engine
