#pragma once
// TweenManagerAccess: the narrow door to a tween manager's pools, timing records, waiters and call
// helpers, for the engine's tween code (Tweens, Tween's settings, the tween kinds). Internal to
// platform/ (tests/layer_check.py refuses it outside).

#include <utility>

#include "platform/tween/TweenManager.h"

namespace Engine {

class TweenManagerAccess {
public:
    // The timing record of an active tween, or nullptr. Valid until tweens are next made or updated.
    static TweenCore* CoreOf(TweenManager& m, Tween tween) { return m.CoreOf(tween); }
    // Sets the number of cycles (-1 endless); false when the tween is not active.
    static bool SetLoops(TweenManager& m, Tween tween, int32_t loops) { return m.SetLoops(tween, loops); }
    // Wakes the routine (filed with a signal wait) when the tween ends. False when the tween is not
    // active.
    static bool AddWaiter(TweenManager& m, Tween tween, RoutineHandle routine) {
        return m.AddWaiter(tween, routine);
    }
    // Typed access for the code that makes tweens.
    template <class Kind>
    static TweenPool<Kind>& Pool(TweenManager& m) {
        return m.template Pool<Kind>();
    }
    // Runs a user callable; a throw is logged and reported as false (the tween then ends).
    template <class F, class... A>
    static bool CallLoggingThrows(TweenManager& m, const char* what, F& f, A&&... args) {
        return m.CallLoggingThrows(what, f, std::forward<A>(args)...);
    }
    template <class T, class F>
    static bool ReadLoggingThrows(TweenManager& m, const char* what, F& f, T& out) {
        return m.ReadLoggingThrows(what, f, out);
    }
};

}  // namespace Engine
