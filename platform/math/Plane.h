#pragma once
// An infinite plane: unit normal and distance from the origin (points p with Dot(n, p) + d = 0).

#include <cmath>

#include "platform/math/Ray.h"

namespace Engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

    // Distance along the ray to the plane; false when parallel or behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace Engine
