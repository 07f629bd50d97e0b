#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnumNames.h"

namespace Engine {

namespace {

std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> list;
    return list;
}

// 0 for the left / upper end, 1 for the middle, 2 for the right / lower end of an alignment.
int Column(TextAnchor a) {
    return int(a) % 3;
}
int Row(TextAnchor a) {
    return int(a) / 3;
}

// Where a block of the given length starts (its low edge) in [lo, lo + span], for 0 low end,
// 1 centred, 2 high end.
float Place(int where, float lo, float span, float length) {
    switch (where) {
        case 0:
            return lo;
        case 1:
            return lo + (span - length) * 0.5f;
        default:
            return lo + span - length;
    }
}

}  // namespace

LayoutGroup::~LayoutGroup() {
    std::erase(Groups(), this);
}

void LayoutGroup::OnEnable() {
    if (std::find(Groups().begin(), Groups().end(), this) == Groups().end()) Groups().push_back(this);
}

void LayoutGroup::OnDisable() {
    std::erase(Groups(), this);
}

void LayoutGroup::Layout() {
    RectTransform* self = GetGameObject()->GetComponent<RectTransform>();
    if (!self) return;
    Rect box = self->GetRect();
    Rect inner{box.x + padding_.left, box.y + padding_.bottom, box.width - padding_.left - padding_.right,
               box.height - padding_.top - padding_.bottom};

    std::vector<RectTransform*> children;
    Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* o = t->GetChild(i)->GetGameObject();
        if (!o->ActiveSelf() || o->IsDestroyPending()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return;

    float total = spacing_ * float(children.size() - 1);
    for (RectTransform* c : children)
        total += vertical_ ? c->Size().y : c->Size().x;

    // Rows count from the top: an upper alignment puts the block against the inner rectangle's top.
    float cursor = vertical_ ? Place(2 - Row(alignment_), inner.y, inner.height, total) + total
                             : Place(Column(alignment_), inner.x, inner.width, total);
    for (RectTransform* c : children) {
        Vector2 size = c->Size();
        Vector2 pivot = c->Pivot();
        Vector2 low;  // the child's lower-left corner in the group's space
        if (vertical_) {
            cursor -= size.y;
            low = {Place(Column(alignment_), inner.x, inner.width, size.x), cursor};
            cursor -= spacing_;
        } else {
            low = {cursor, Place(2 - Row(alignment_), inner.y, inner.height, size.y)};
            cursor += size.x + spacing_;
        }
        Vector2 want{low.x + pivot.x * size.x, low.y + pivot.y * size.y};
        // The anchored position that puts the child's pivot there, whatever its anchors.
        c->Sync();
        Vector3 now = c->GetTransform()->LocalPosition();
        Vector2 moved{want.x - now.x, want.y - now.y};
        if (moved.x != 0 || moved.y != 0) c->SetAnchoredPosition(c->AnchoredPosition() + moved);
    }
}

void LayoutGroup::LayoutAllUnder(const Transform* root) {
    for (LayoutGroup* g : Groups())
        if (g->IsActiveAndEnabled() && g->GetTransform()->IsChildOf(root)) g->Layout();
}

void RectOffset::Fields(Reflector& r) {
    r.Field("left", left);
    r.Field("right", right);
    r.Field("top", top);
    r.Field("bottom", bottom);
}

void LayoutGroup::Fields(Reflector& r) {
    r.Field("padding", padding_);
    r.Field("spacing", spacing_);
    r.Field("childAlignment", alignment_);
}

}  // namespace Engine
