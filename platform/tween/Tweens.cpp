/*
 * Turns each call on Tweens into one record in the pool of the matching tween kind, held by the
 * current world's TweenManager, and hands back the handle to it. Transform calls funnel into one
 * helper per kind, which turns away a null transform, fills the record in place and differs only
 * in mode and payload. Value tweens build their record locally and move it in together with the
 * getter. Nothing is read from or written to the target here: the pool does that later, in the
 * tween phase. The kill and query calls at the end go straight to the same manager.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/tween/JumpTweenKind.h"
#include "platform/tween/MoveTweenKind.h"
#include "platform/tween/PunchTweenKind.h"
#include "platform/tween/RotateTweenKind.h"
#include "platform/tween/ShakeTweenKind.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPool.h"
#include "platform/tween/ValueTweenKind.h"
#include "platform/tween/internal/TweenManagerAccess.h"

namespace Engine {

namespace {

// Looked up afresh on each call, so a tween belongs to whichever world is current at that moment,
// and kills and queries see only that world. The lookup adds the manager on first use, so even a
// query can create it.
TweenManager& Manager() {
    return TweenManager::Of(World::Current());
}

float CheckedDuration(const char* what, float duration) {
    // NaN fails the first test and infinity the second. Zero passes without a warning.
    if (duration >= 0.0f && std::isfinite(duration)) return duration;
    Log::Warning(std::string("Tweens::") + what + ": the duration " + std::to_string(duration) +
                 " is not a finite number of seconds >= 0; the tween completes at once");
    // With a duration of 0 the pool leaves the rate at 0 and takes the time as 1, so the end value
    // is written in the tween's first step. A duration of -2 therefore acts like 0.
    return 0.0f;
}

// Sets up the timing record where it lives (the record is T{}).
void InitCore(TweenCore& c, const char* what, float duration, ObjectId target, uint8_t mode,
              Ease ease = Ease::OutQuad) {
    // Elapsed time, cycle and flags keep their defaults, so the pool sees a tween not yet started
    // and works out the rate itself once it has read the start value.
    c.duration = CheckedDuration(what, duration);
    // Emplace reads this id back after the fill to allocate the slot, so a fill that skipped it
    // would leave the tween out of reach of a kill by target.
    c.target = target;
    c.mode = mode;
    c.ease = ease;
}

// By-value form for value tweens, whose record is built as a local before it goes into the pool.
TweenCore MakeCore(const char* what, float duration, ObjectId target, uint8_t mode,
                   Ease ease = Ease::OutQuad) {
    TweenCore c;
    InitCore(c, what, duration, target, mode, ease);
    return c;
}

// Tested before Manager() is called, so a null transform allocates neither record nor slot; the
// helpers then return a default Tween.
bool Present(const char* what, const Transform* t) {
    if (t) return true;
    Log::Warning(std::string("Tweens::") + what + ": the transform is null; nothing is tweened");
    return false;
}

Tween MoveKind(const char* what, Transform* t, MoveTweenKind::Mode mode, int axis, Vector3 to,
               float duration) {
    if (!Present(what, t)) return {};
    return TweenManagerAccess::Pool<MoveTweenKind>(Manager()).Emplace([&](MoveTweenKind::Record& r) {
        // Mode and axis are packed into the one mode byte of the core.
        InitCore(r.core, what, duration, t->Id(), MoveTweenKind::MakeMode(mode, axis));
        r.to = to;
        // A raw pointer beside the id: it owns nothing and can outlast the transform, so the id in
        // the core remains the proof that the target still exists.
        r.hint = t;
    });
}

Tween RotateKind(const char* what, Transform* t, RotateTweenKind::Mode mode, Quaternion to, float duration) {
    if (!Present(what, t)) return {};
    return TweenManagerAccess::Pool<RotateTweenKind>(Manager()).Emplace([&](RotateTweenKind::Record& r) {
        InitCore(r.core, what, duration, t->Id(), mode);
        // A quaternion of any non-zero length names the same rotation as its unit form: (0, 0, 0,
        // 2) is stored as (0, 0, 0, 1).
        r.to = to.Normalized();
    });
}

Tween JumpKind(const char* what, Transform* t, JumpTweenKind::Mode mode, Vector3 end, float power, int jumps,
               float duration) {
    if (!Present(what, t)) return {};
    return TweenManagerAccess::Pool<JumpTweenKind>(Manager()).Emplace([&](JumpTweenKind::Record& r) {
        InitCore(r.core, what, duration, t->Id(), mode);
        r.to = end;
        r.power = power;
        // At least one jump: 0 and -3 both become 1, while 4 stays 4.
        r.jumps = jumps < 1 ? 1 : jumps;
    });
}

Tween PunchKind(const char* what, Transform* t, PunchTweenKind::Mode mode, Vector3 punch, float duration,
                int vibrato, float elasticity) {
    if (!Present(what, t)) return {};
    return TweenManagerAccess::Pool<PunchTweenKind>(Manager()).Emplace([&](PunchTweenKind::Record& r) {
        // Linear replaces the OutQuad default, so progress follows time unbent: halfway through,
        // the kind gets 0.5 where OutQuad would give 0.75.
        InitCore(r.core, what, duration, t->Id(), mode, Ease::Linear);
        r.punch = punch;
        r.vibrato = float(vibrato);
        r.elasticity = elasticity;
    });
}

Tween ShakeKind(const char* what, Transform* t, ShakeTweenKind::Mode mode, float duration, Vector3 strength,
                int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!Present(what, t)) return {};
    // The mode and both switches share one byte, so the switch bits must not overlap the mode
    // values. The cast is needed because the OR yields an int.
    uint8_t m =
        uint8_t(mode | (snapping ? ShakeTweenKind::kSnapping : 0) | (fadeOut ? ShakeTweenKind::kFadeOut : 0));
    return TweenManagerAccess::Pool<ShakeTweenKind>(Manager()).Emplace([&](ShakeTweenKind::Record& r) {
        InitCore(r.core, what, duration, t->Id(), m, Ease::Linear);
        r.strength = strength;
        r.shakes = vibrato;
        r.randomness = randomness;
    });
}

// A null object maps to the default id, which marks a value tween that has no target.
ObjectId IdOf(const Object* o) {
    return o ? o->Id() : ObjectId{};
}

}  // namespace

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return MoveKind("Move", t, MoveTweenKind::World, 0, to, duration);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    return MoveKind("LocalMove", t, MoveTweenKind::Local, 0, to, duration);
}
// Single-axis calls carry their number in x whatever the axis, and the axis index says where it
// belongs: MoveZ to 5 passes axis 2 and {5, 0, 0}.
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    return MoveKind("MoveX", t, MoveTweenKind::WorldAxis, 0, {to, 0, 0}, duration);
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return MoveKind("MoveY", t, MoveTweenKind::WorldAxis, 1, {to, 0, 0}, duration);
}
Tween Tweens::MoveZ(Transform* t, float to, float duration) {
    return MoveKind("MoveZ", t, MoveTweenKind::WorldAxis, 2, {to, 0, 0}, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return MoveKind("LocalMoveX", t, MoveTweenKind::LocalAxis, 0, {to, 0, 0}, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return MoveKind("LocalMoveY", t, MoveTweenKind::LocalAxis, 1, {to, 0, 0}, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return MoveKind("LocalMoveZ", t, MoveTweenKind::LocalAxis, 2, {to, 0, 0}, duration);
}

// The angles become a quaternion right here, so full turns are not kept: 450 degrees about an axis
// ends in the same orientation as 90.
Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration) {
    return RotateKind("Rotate", t, RotateTweenKind::World, Quaternion::Euler(euler), duration);
}
Tween Tweens::Rotate(Transform* t, Quaternion to, float duration) {
    return RotateKind("Rotate", t, RotateTweenKind::World, to, duration);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration) {
    return RotateKind("LocalRotate", t, RotateTweenKind::Local, Quaternion::Euler(euler), duration);
}
Tween Tweens::LocalRotate(Transform* t, Quaternion to, float duration) {
    return RotateKind("LocalRotate", t, RotateTweenKind::Local, to, duration);
}

// Scale tweens are a mode of the move kind, so they live in the same pool as moves and are stepped
// with them in creation order.
Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return MoveKind("Scale", t, MoveTweenKind::Scale, 0, to, duration);
}
// Sets the same end on all three axes, so a transform scaled (1, 2, 3) and tweened to 2 ends at
// (2, 2, 2), its proportions lost.
Tween Tweens::Scale(Transform* t, float to, float duration) {
    return MoveKind("Scale", t, MoveTweenKind::Scale, 0, {to, to, to}, duration);
}
Tween Tweens::ScaleX(Transform* t, float to, float duration) {
    return MoveKind("ScaleX", t, MoveTweenKind::ScaleAxis, 0, {to, 0, 0}, duration);
}
Tween Tweens::ScaleY(Transform* t, float to, float duration) {
    return MoveKind("ScaleY", t, MoveTweenKind::ScaleAxis, 1, {to, 0, 0}, duration);
}
Tween Tweens::ScaleZ(Transform* t, float to, float duration) {
    return MoveKind("ScaleZ", t, MoveTweenKind::ScaleAxis, 2, {to, 0, 0}, duration);
}

Tween Tweens::Jump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return JumpKind("Jump", t, JumpTweenKind::World, end, power, jumps, duration);
}
Tween Tweens::LocalJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return JumpKind("LocalJump", t, JumpTweenKind::Local, end, power, jumps, duration);
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchKind("PunchPosition", t, PunchTweenKind::Position, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchKind("PunchScale", t, PunchTweenKind::Scale, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchKind("PunchRotation", t, PunchTweenKind::Rotation, punch, duration, vibrato, elasticity);
}

// One strength is spread over the three axes: 0.5 becomes {0.5, 0.5, 0.5}.
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakeKind("ShakePosition", t, ShakeTweenKind::Position, duration, {strength, strength, strength},
                     vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakeKind("ShakePosition", t, ShakeTweenKind::Position, duration, strength, vibrato, randomness,
                     snapping, fadeOut);
}
// Snapping is offered for positions only; rotation and scale shakes pass false for it.
Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeKind("ShakeRotation", t, ShakeTweenKind::Rotation, duration, {strength, strength, strength},
                     vibrato, randomness, false, fadeOut);
}
Tween Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeKind("ShakeRotation", t, ShakeTweenKind::Rotation, duration, strength, vibrato, randomness,
                     false, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeKind("ShakeScale", t, ShakeTweenKind::Scale, duration, {strength, strength, strength},
                     vibrato, randomness, false, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeKind("ShakeScale", t, ShakeTweenKind::Scale, duration, strength, vibrato, randomness, false,
                     fadeOut);
}

// type_identity_t keeps the callables out of template deduction, so T comes from the end value
// alone and plain lambdas convert: an end of 1.0f picks float, an end of 1 picks int.
template <TweenValue T>
Tween Tweens::To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
                 T end, float duration, Object* target) {
    // Both are required, the getter for the start value and the setter for each write. A null
    // target is fine, unlike a null transform.
    if (!getter || !setter) {
        Log::Warning("Tweens::To: the getter or the setter is empty; nothing is tweened");
        return {};
    }
    using Kind = ValueTweenKind<T>;
    typename Kind::Record r;
    r.core = MakeCore("To", duration, IdOf(target), Kind::Whole);
    r.end = typename Kind::Stored(end);
    r.setter = std::move(setter);
    // The getter goes into the cold array beside the record, the setter inside the record, since
    // only the setter is needed every frame.
    return TweenManagerAccess::Pool<Kind>(Manager()).Add(std::move(r), {std::move(getter)});
}

// The template body lives in this source file, so callers can link only against the types
// instantiated here; a further value type needs its own line.
template Tween Tweens::To<float>(TweenGetter<float>, TweenSetter<float>, float, float, Object*);
template Tween Tweens::To<int>(TweenGetter<int>, TweenSetter<int>, int, float, Object*);
template Tween Tweens::To<Vector2>(TweenGetter<Vector2>, TweenSetter<Vector2>, Vector2, float, Object*);
template Tween Tweens::To<Vector3>(TweenGetter<Vector3>, TweenSetter<Vector3>, Vector3, float, Object*);
template Tween Tweens::To<Color>(TweenGetter<Color>, TweenSetter<Color>, Color, float, Object*);

Tween Tweens::ToAlpha(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha, float duration,
                      Object* target) {
    if (!getter || !setter) {
        Log::Warning("Tweens::ToAlpha: the getter or the setter is empty; nothing is tweened");
        return {};
    }
    using Kind = ValueTweenKind<Color>;
    Kind::Record r;
    // Shares the pool of whole-color tweens; the AlphaOnly mode is what tells the two apart.
    r.core = MakeCore("ToAlpha", duration, IdOf(target), Kind::AlphaOnly);
    // Only alpha is given an end; the other channels of the end value stay at the record's
    // defaults.
    r.end.a = endAlpha;
    r.setter = std::move(setter);
    return TweenManagerAccess::Pool<Kind>(Manager()).Add(std::move(r), {std::move(getter)});
}

// Null returns 0 without asking the manager. Tweens made without a target carry the default id, so
// passing that id on for a null would ask for all of them at once.
int Tweens::Kill(Object* target, bool complete) {
    return target ? Manager().KillTarget(target->Id(), complete) : 0;
}
int Tweens::KillById(int id, bool complete) {
    return Manager().KillId(id, complete);
}
// Covers every kind of tween, but only in the current world.
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool Tweens::IsTweening(Object* target) {
    return target && Manager().IsTweening(target->Id());
}
int Tweens::ActiveCount() {
    return Manager().ActiveCount();
}

}  // namespace Engine
