#pragma once
// ReplayClock: gives the frame times of a recording, one per frame; after the last recorded frame
// it goes on with the recording's last frame time (1/60 s for an empty recording).

#include <memory>

#include "platform/input/InputRecording.h"
#include "platform/time/Clock.h"

namespace Engine {

class ReplayClock final : public Clock {
public:
    explicit ReplayClock(std::shared_ptr<const InputRecording> recording);
    double NextFrameDelta() override;
    // Frames given out so far.
    size_t FramesPlayed() const { return next_; }

private:
    std::shared_ptr<const InputRecording> recording_;
    size_t next_ = 0;
};

}  // namespace Engine
