/*
 * Plays a shared recording's frame times back through a counter that moves on at every call, even
 * past the recording's end.
 */
#include "platform/input/ReplayClock.h"

namespace Engine {

ReplayClock::ReplayClock(std::shared_ptr<const InputRecording> recording)
    : recording_(std::move(recording)) {}

double ReplayClock::NextFrameDelta() {
    const auto& frames = recording_->frames;
    size_t i = next_++;
    if (i < frames.size()) return frames[i].deltaTime;
    return frames.empty() ? 1.0 / 60.0 : frames.back().deltaTime;
}

}  // namespace Engine
