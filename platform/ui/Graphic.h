#pragma once
// Graphic: the base of every visible UI element (images, raw images, labels). It has a colour
// (whose alpha fades it), decides whether pointer rays stop at it, and produces its triangles in
// its RectTransform's space when the canvas is drawn.

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIMesh.h"

namespace Engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Pointer rays stop at this graphic (and reach what it belongs to, such as a button).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // A colour multiplied in at drawing time only: buttons tint their graphic this way so that the
    // graphic's own colour (and a fade of its alpha) stays the game's.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* GetCanvas() const;

    // Appends the graphic's triangles in its own rectangle's space; texture unset means plain colour.
    virtual void PopulateMesh(UIMesh& mesh, const UIBuildContext& context) = 0;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    mutable Ref<RectTransform> rect_;
};

}  // namespace Engine
