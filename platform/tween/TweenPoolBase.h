#pragma once
// TweenPoolBase: what the TweenManager asks of every pool of tweens, whatever their kind (see
// TweenPool<Kind> for the pools themselves).

#include <cstddef>
#include <cstdint>

#include "platform/tween/TweenCore.h"

namespace Engine {

class TweenPoolBase {
public:
    virtual ~TweenPoolBase() = default;
    // Steps the first `count` records (those made before the tween phase began) and squeezes out
    // the ended ones.
    virtual void Update(double deltaTime, double unscaledDeltaTime, size_t count) = 0;
    virtual TweenCore& Core(uint32_t index) = 0;
    // Brings the tween to its end state (starting it first when needed). False when it ended
    // quietly instead (target gone).
    virtual bool ApplyEnd(uint32_t index) = 0;
    virtual size_t Size() const = 0;
    // Value tweens take any target; a transform tween's target is its transform.
    virtual bool TargetSettable() const = 0;
};

}  // namespace Engine
