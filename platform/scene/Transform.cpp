/*
 * Stores each pose relative to the parent and derives the world pose from it on demand. World
 * setters convert their argument into parent space, store it and call MarkDirty; a later read runs
 * Recompute, which brings the ancestors up to date first. The hierarchy half edits parent_,
 * children_ and the scene's root list together, so that a transform sits in one sibling list at a
 * time. SetParent joins the halves: it relinks, moves scene ownership and then rewrites the local
 * pose.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Engine {

Transform::~Transform() = default;

// Goes through each child's MarkDirty, so the walk stops at a subtree whose top is already both
// dirty and changed. changed_ is set here too, which is why a transform whose flag was cleared is
// walked again even when still dirty.
void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    changed_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::Recompute() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent's getters recompute it first when it is dirty, so the recursion climbs to the
        // nearest clean ancestor.
        localToWorld_ = parent_->LocalToWorldMatrix() * local;
        worldRotation_ = parent_->Rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
    q = q.Normalized();
    // The parent's rotation is taken off on the left, since world = parent * local.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undo parent-space placement step by step: cheaper and steadier than inverting the matrix.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // With a localPosition_ x of 1, a localScale_ x of 2 and no rotation or parent, a world x of 5
    // gives (5 - 1) / 2 = 2. An axis scaled to zero has no inverse and yields 0 rather than
    // infinity.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 d = Quaternion::Inverse(localRotation_) * local;
    auto safeDiv = [](float x, float s) { return s != 0.0f ? x / s : 0.0f; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::Translate(Vector3 v, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(Position() + v);
    else
        SetPosition(Position() + TransformDirection(v));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the pivot is rotated and added back; the same q then turns the object, so it
    // keeps the same side towards the pivot.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - Position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        Log::Error("Transform::GetChild: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(int(children_.size()) - 1) + " on \"" + Name() + "\"");
        return nullptr;
    }
    return children_[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/b/" both reach b under a, and an empty path
        // returns this transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // The first match in sibling order that is not pending destruction is taken for good: if
        // it lacks the next part, a later sibling of the same name is not tried.
        for (Transform* c : t->children_)
            if (c->Name() == part && !c->GetGameObject()->IsDestroyPending()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

std::vector<Transform*>& Transform::SiblingList() const {
    if (parent_) return parent_->children_;
    return GetGameObject()->GetScene()->roots_;
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase: among 4 siblings the list is down to 3, so 4 (what SetAsLastSibling
    // passes) becomes 3 and inserts at the end.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(SiblingList().size()));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: \"" + parent->Name() + "\" is inside the subtree of \"" + Name() +
                   "\"; a transform cannot become its own descendant");
        return;
    }
    // A tree being destroyed is freed as it stood when its hooks began: nothing moves into or out
    // of it meanwhile.
    if (GetGameObject()->destroying_ || (parent && parent->GetGameObject()->destroying_)) {
        Log::Error("Transform::SetParent: \"" + Name() + "\" cannot move " +
                   (GetGameObject()->destroying_ ? "out of its tree, which"
                                                 : "under \"" + parent->Name() + "\", whose tree") +
                   " is being destroyed");
        return;
    }
    // World values are read before the links change; afterwards a recompute would use the new
    // parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    GameObject* self = GetGameObject();
    Scene* oldScene = self->GetScene();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(oldScene->roots_, this);
    parent_ = parent;
    Scene* newScene = parent ? parent->GetGameObject()->GetScene() : oldScene;
    if (parent)
        parent->children_.push_back(this);
    else
        newScene->roots_.push_back(this);
    // parent_ is already set here, so MoveTree takes this for a non-root and leaves both root
    // lists alone.
    if (newScene != oldScene) Scene::MoveTree(self, newScene);

    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        // A world scale of 6 under a parent scale of 2 gives a local 3; a zero parent scale gives
        // 0.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent ? (Quaternion::Inverse(parent->Rotation()) * worldRot).Normalized() : worldRot;
    }
    dirty_ = false;  // force the walk: the subtree's cached world values are all stale
    MarkDirty();
    self->RefreshActive();
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases from children_.
    std::vector<Transform*> children = children_;
    for (Transform* c : children)
        c->SetParent(nullptr, true);
}

}  // namespace Engine
