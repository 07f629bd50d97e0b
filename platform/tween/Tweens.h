#pragma once
// Tweens: makes tweens and ends them by target, id or all at once. Every function acts on the
// current world's TweenManager and returns a handle to chain settings on (see Tween.h):
//
//   Tweens::Move(transform, {0, 2, 5}, 0.5f);                          // world position in 0.5 s
//   Tweens::LocalMove(t, target, 0.1f).SetSpeedBased();                 // at 0.1 units per second
//   co_await Tweens::LocalJump(t, end, 5.0f, 1, 1.5f);                   // from a routine
//   Tweens::To(getter, setter, 1.0f, 2.0f, image);                       // any value, owned by image
//   Tweens::Kill(transform);                                             // every tween on it
//
// Transform tweens target their transform: its tweens end quietly when it is destroyed and
// Kill(transform) finds them. Value tweens may name a target object for the same purposes.
// Punches and shakes default to the Linear ease (their own curve carries the shape), the rest to
// OutQuad. A null transform makes nothing (and says so in the log); the handle is then inactive.

#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Object;
class Transform;

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

class Tweens {
public:
    // Positions, world and local, whole or one axis.
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);

    // Rotations the short way round, to Euler angles (degrees) or to a rotation.
    static Tween Rotate(Transform* t, Vector3 euler, float duration);
    static Tween Rotate(Transform* t, Quaternion to, float duration);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration);
    static Tween LocalRotate(Transform* t, Quaternion to, float duration);

    // Local scale: to a vector, uniformly, or one axis.
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    static Tween ScaleZ(Transform* t, float to, float duration);

    // Jumps to an end point in `jumps` hops, each `power` high.
    static Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration);

    // Knocks the local value towards value + punch and springs back with `vibrato` swings;
    // elasticity 0..1 scales the swings past the start (rotation: Euler degrees).
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Shakes the local value through `vibrato` random offsets (each within the strength per axis)
    // and back; randomness is in degrees (0..180); snapping rounds the offsets to whole numbers;
    // fadeOut lets the offsets shrink towards the end. The shared Random draws the offsets.
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // Any value through a getter (read when the tween starts) and a setter (every step). The type
    // comes from `end`: float, int, Vector2, Vector3 or Color. `target` (optional) ends the tween
    // quietly once destroyed and is what Kill(target) finds.
    template <TweenValue T>
    static Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                    T end, float duration, Object* target = nullptr);
    // The alpha of a colour; the getter is read every step, so only the alpha is changed.
    static Tween ToAlpha(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha, float duration,
                         Object* target = nullptr);

    // Ends every active tween whose target is exactly this object (a transform's tweens: pass the
    // transform, not its GameObject); complete: at its end value, with its OnComplete. Returns how
    // many were ended.
    static int Kill(Object* target, bool complete = false);
    static int Complete(Object* target) { return Kill(target, true); }
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(Object* target);
    static int ActiveCount();
};

}  // namespace Engine
