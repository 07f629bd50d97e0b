#pragma once
// WindowInputSource: the input layer's source for a window: the window module pushes the events
// it reads at the end of each frame and the input manager polls them at the start of the next.
// The queue is shared, so either side may go first when a world shuts down.

#include <memory>
#include <vector>

#include "platform/input/InputSource.h"

namespace Engine {

class WindowInputSource final : public InputSource {
public:
    explicit WindowInputSource(std::shared_ptr<std::vector<InputEvent>> queue) : queue_(std::move(queue)) {}
    void Poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), queue_->begin(), queue_->end());
        queue_->clear();
    }

private:
    std::shared_ptr<std::vector<InputEvent>> queue_;
};

}  // namespace Engine
