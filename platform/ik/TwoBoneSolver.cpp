#include "platform/ik/TwoBoneSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Engine {

void TwoBoneSolver::Solve(Transform& upper, Transform& lower, Transform& end, Vector3 goal, Vector3 hint) {
    Vector3 a = upper.Position(), b = lower.Position(), c = end.Position();
    float l1 = (b - a).Magnitude(), l2 = (c - b).Magnitude();
    if (l1 < 1e-6f || l2 < 1e-6f) return;
    Vector3 toGoal = goal - a;
    float d = toGoal.Magnitude();
    if (d < 1e-6f) return;
    Vector3 u = toGoal / d;
    // Out of reach: straight towards the goal; too near: as folded as the bones let it.
    float reach = std::clamp(d, std::fabs(l1 - l2) + 1e-5f, l1 + l2 - 1e-5f);
    // The side the middle joint goes to: the hint without its part along the reach; the limb's own
    // bend when the hint gives none.
    Vector3 side = hint - u * Vector3::Dot(hint, u);
    if (side.SqrMagnitude() < 1e-10f) side = (b - a) - u * Vector3::Dot(b - a, u);
    if (side.SqrMagnitude() < 1e-10f) side = Vector3::Cross(u, Vector3::right());
    if (side.SqrMagnitude() < 1e-10f) side = Vector3::Cross(u, Vector3::forward());
    side = side.Normalized();
    float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    Vector3 mid = a + u * (l1 * cosA) + side * (l1 * sinA);
    Vector3 endGoal = a + u * reach;

    upper.SetRotation(Quaternion::FromToRotation(b - a, mid - a) * upper.Rotation());
    b = lower.Position();
    c = end.Position();
    lower.SetRotation(Quaternion::FromToRotation(c - b, endGoal - b) * lower.Rotation());
}

}  // namespace Engine
