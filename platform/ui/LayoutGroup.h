#pragma once
// LayoutGroup: places the active child rectangles of a UI element one after another, in sibling
// order, along one axis (see VerticalLayoutGroup and HorizontalLayoutGroup), inside the element's
// rectangle less its padding, with a spacing between them and the block aligned by childAlignment.
// Children keep their own sizes; only their anchored positions are written, so changing a child's
// sibling index changes its place in the list.
//
// The canvas lays its groups out whenever it draws or is raycast; Layout() does it at once for
// code that reads the children's positions in the same frame.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    void Fields(Reflector& r);
};

class LayoutGroup : public Component {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    ~LayoutGroup() override;

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }

    // Places the children now.
    void Layout();

    // Lays out every enabled, active group under the transform (itself included).
    static void LayoutAllUnder(const Transform* root);

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool vertical_;
};

}  // namespace Engine
