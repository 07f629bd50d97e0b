#pragma once
// ReplayInput: the input source of a replay: hands out each recorded frame's events at that frame's
// poll, and nothing after the last recorded frame. Install it with InputManager::SetReplaySource.

#include <memory>

#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"

namespace Engine {

class ReplayInput final : public InputSource {
public:
    explicit ReplayInput(std::shared_ptr<const InputRecording> recording);
    void Poll(std::vector<InputEvent>& out) override;
    size_t FramesPlayed() const { return next_; }
    bool Finished() const { return next_ >= recording_->frames.size(); }

private:
    std::shared_ptr<const InputRecording> recording_;
    size_t next_ = 0;
};

}  // namespace Engine
