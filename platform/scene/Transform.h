#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the parent /
// child links of the scene tree. Left-handed, +Y up, +Z forward; Euler angles in degrees applied
// about Z, then X, then Y, and read back in [0, 360).
//
// World values are cached and recomputed lazily after a change to this transform or an ancestor.

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

enum class Space { World, Self };

// Scene files name spaces "World" and "Self"; see Reflector.h.
struct EnumName;
std::span<const EnumName> EnumNamesOf(Space);

class Transform : public Component {
public:
    ~Transform() override;

    // World values read inline: they are cached, and a look-up is on the hot path of whatever
    // follows a transform (IK, paths, cameras).
    Vector3 Position() const {
        if (!parent_) return localPosition_;
        return LocalToWorldMatrix().GetPosition();
    }
    void SetPosition(Vector3 p);
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);

    Quaternion Rotation() const {
        if (!parent_) return localRotation_;
        if (dirty_) Recompute();
        return worldRotation_;
    }
    void SetRotation(Quaternion q);
    Quaternion LocalRotation() const { return localRotation_; }
    // Inline, as the clip player poses every bone through it: the rotation stays in registers.
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        MarkDirty();
    }

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    // World scale as the product of the scales up the tree (exact without rotated, skewed parents).
    Vector3 LossyScale() const;

    void SetPositionAndRotation(Vector3 p, Quaternion q);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    void SetForward(Vector3 dir) { SetRotation(Quaternion::LookRotation(dir)); }

    const Matrix4x4& LocalToWorldMatrix() const {
        if (dirty_) Recompute();
        return localToWorld_;
    }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    // Rotation only: unaffected by scale and position.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    // Rotation and scale, no position.
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 v, Space relativeTo = Space::Self);
    // Rotates by Euler angles about the own axes (Self) or the world axes (World).
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.Position(), worldUp);
    }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Makes this a child of parent (nullptr: a root of its scene). With worldPositionStays the world
    // pose is kept and the local one recomputed. Refuses (and logs) a parent inside this subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    // Child by name, or by a relative path "a/b/c"; inactive children are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set by any change of the world pose; cleared by whoever mirrors transforms (physics).
    bool HasChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    // A dirty transform's descendants are dirty already (cleaning a child cleans its parent first),
    // so the walk is needed only once after the world values were read.
    void MarkDirty() {
        if (!(dirty_ && changed_)) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void Recompute() const;
    std::vector<Transform*>& SiblingList() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    bool changed_ = true;
};

}  // namespace Engine
