#pragma once
// InputSource: where raw input comes from (the window's event queue, a test script, a recording).
// The input manager polls every source once at the start of each frame and turns the events of that
// frame, in the order delivered, into the frame's key, pointer and touch state.

#include <vector>

#include "platform/input/InputEvent.h"

namespace Engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last poll.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Engine
