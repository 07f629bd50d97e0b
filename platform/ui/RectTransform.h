#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle: anchors (where in
// the parent the element hangs, 0..1), a pivot (the element's own reference point, 0..1), an
// anchored position (the pivot's offset from the anchors' reference point) and a size delta (the
// size beyond what the anchors span). Rotation and scale are the object's Transform's.
//
// It sits beside the object's Transform and keeps the Transform's local position in step: setting
// the anchored position moves the Transform at once, and a Transform moved directly (a tween of the
// local position) is read back as the matching anchored position. When a parent's size changes,
// the next layout keeps anchored positions and moves the Transforms.

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;
    // An element read from a file or copied takes its place at once, so that whatever reads or moves
    // its Transform before the first layout (a tween started on the first frame) starts from there.
    void Awake() override;

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once (a point anchor when equal).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // With the Transform's local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);

    // The rectangle in the element's own space (around its pivot).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Lower-left and upper-right corner offsets from the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Corners in world space (screen pixels under an overlay canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world point (z ignored) falls inside the rectangle as it stands on screen.
    bool ContainsScreenPoint(Vector2 point) const;

    // The parent's RectTransform, or nullptr.
    RectTransform* ParentRect() const;
    // Brings the Transforms from the root canvas down to this one up to date (layout on demand).
    void SyncChain() const;
    // Brings this element's Transform up to date with its anchored position.
    void Sync() const;

private:
    Vector2 ReferencePoint() const;
    Rect ParentRectValue() const;
    Canvas* DrivingCanvas() const;
    void Adopt() const;
    void Apply() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchored_;
    mutable Vector3 written_;  // the local position last written to the Transform
    mutable bool synced_ = false;
    mutable bool pending_ = false;  // anchored_ came from Fields and has not been applied yet
};

}  // namespace Engine
