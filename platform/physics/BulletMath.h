#pragma once
// Conversions between the engine's maths types and Bullet's. Both use the same numbers for the same
// rotation (Hamilton quaternions, q * v * q^-1), so nothing is flipped for the left-handed world.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation.Normalized()), ToBullet(position));
}

}  // namespace Engine
