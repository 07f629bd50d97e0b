/*
 * Measures the live runner once into plain numbers, then works from those numbers alone.
 * FromPlayer puts the runner in a neutral pose, reads its colliders and restores the pose; Body
 * and Stick rebuild world-aligned boxes from the stored values, and Hits tests both against an
 * obstacle.
 */
#include "game/RunnerShape.h"

#include <cmath>

#include "game/BeadStick.h"
#include "game/FencingPlayer.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

std::optional<RunnerShape> RunnerShape::FromPlayer(const FencingPlayer& player) {
    Transform* mover = player.GetLocalMover();
    Transform* pivot = player.GetHandPivot();
    BeadStick* stick = player.GetStick();
    if (!mover || !pivot || !stick) return std::nullopt;
    Collider* body = mover->GetGameObject()->GetComponentInChildren<Collider>(true);
    Transform* stickCollider = nullptr;
    for (BoxCollider* c : stick->GetGameObject()->GetComponentsInChildren<BoxCollider>(true))
        if (c->GetGameObject()->Name() == "beadStick") stickCollider = c->GetTransform();
    // A body search that lands on the stick's own collider would measure the stick as the body, so
    // no shape is given. The pose is still untouched here.
    if (!body || !stickCollider || body->GetTransform() == stickCollider) return std::nullopt;

    RunnerShape s;
    Transform* root = player.GetTransform();
    // Measured with the mover centred and the stick level, in the runner's space.
    Vector3 moverAt = mover->LocalPosition();
    Quaternion tiltAt = pivot->LocalRotation();
    // No return lies between this line and the restore below, so the runner gets its pose back.
    mover->SetLocalPosition({0, moverAt.y, moverAt.z});
    pivot->SetLocalRotation(Quaternion::identity());

    WorldBox b = WorldBox::Around(*body);
    Vector3 origin = root->Position();
    s.bodyCenter = (b.min + b.max) * 0.5f - origin;
    s.bodySize = b.max - b.min;
    s.pivot = pivot->Position() - origin;
    auto* box = stickCollider->GetGameObject()->GetComponent<BoxCollider>();
    WorldBox k = WorldBox::Around(*box);
    // A level stick lies along the track: its extent in z is its length, in x its thickness.
    s.stickStart = k.min.z - pivot->Position().z;
    s.stickEnd = k.max.z - pivot->Position().z;
    s.stickHalfWidth = std::max(k.max.x - k.min.x, k.max.y - k.min.y) * 0.5f;
    s.clampX = player.ClampX();
    // Scales the pick-up's extension to the measured reach: reach 2.2, length 2 and extension 0.2
    // give 0.22. A length of zero keeps the default and avoids the division.
    if (stick->Length() > 0) s.growthPerPickup = s.stickEnd * stick->ExtendAmount() / stick->Length();

    mover->SetLocalPosition(moverAt);
    pivot->SetLocalRotation(tiltAt);
    return s;
}

WorldBox RunnerShape::Body(float x) const {
    Vector3 c{bodyCenter.x + x, bodyCenter.y, bodyCenter.z};
    return {c - bodySize * 0.5f, c + bodySize * 0.5f};
}

WorldBox RunnerShape::Stick(float x, float tilt, float extraLength) const {
    // Negative tilt raises the stick: -30 becomes an elevation of 30 degrees, so an end at 2.2
    // sits 1.1 above the pivot.
    float elevation = -tilt * Mathf::Deg2Rad;
    float sy = std::sin(elevation), cz = std::cos(elevation);
    float end = stickEnd + extraLength;
    Vector3 a{pivot.x + x, pivot.y + stickStart * sy, pivot.z + stickStart * cz};
    Vector3 b{pivot.x + x, pivot.y + end * sy, pivot.z + end * cz};
    WorldBox w{{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
               {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
    // Padding by the half thickness on every axis never makes the box smaller than the tilted
    // stick.
    Vector3 h{stickHalfWidth, stickHalfWidth, stickHalfWidth};
    return {w.min - h, w.max + h};
}

bool RunnerShape::Hits(const WorldBox& box, float x, float tilt, float margin, float extraLength) const {
    // Growing the obstacle lets one box serve both tests.
    WorldBox grown{box.min - Vector3{margin, margin, margin}, box.max + Vector3{margin, margin, margin}};
    return Body(x).OverlapsXY(grown) || Stick(x, tilt, extraLength).OverlapsXY(grown);
}
