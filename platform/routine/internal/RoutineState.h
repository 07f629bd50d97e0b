#pragma once
// RoutineState: the scheduler's record of one started routine (its coroutine, owner, nesting, what
// it waits for), and RoutineWait, the kinds of wait. Internal to platform/.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/routine/Routine.h"

namespace Engine {

class Component;

enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    GameTime,
    RealTime,
    EndOfFrame,
    FixedStep,
    Condition,
    Signal,
    Child
};

struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;  // the scheduler the record belongs to
    Component* owner = nullptr;
    RoutineState* prevOwned = nullptr;  // the owner's intrusive list
    RoutineState* nextOwned = nullptr;
    Component* self = nullptr;           // the component the routine's code belongs to, when not the owner
    RoutineState* prevOnSelf = nullptr;  // that component's intrusive list
    RoutineState* nextOnSelf = nullptr;
    RoutineState* parent = nullptr;      // the routine waiting on this one (nested)
    RoutineState* child = nullptr;       // the routine this one waits on
    std::vector<RoutineHandle> joiners;  // routines waiting on this one's handle
    std::function<bool()> condition;     // WaitUntil (true = go on); WaitWhile is stored negated
    uint32_t index = 0;
    uint32_t generation = 1;
    uint32_t token = 0;  // moves on at every suspension, so stale heap entries can be told apart
    RoutineWait wait = RoutineWait::None;
    bool live = false;
    bool running = false;
    bool ended = false;  // the body ran to its end and its frame is gone
    bool cancelRequested = false;
};

}  // namespace Engine
