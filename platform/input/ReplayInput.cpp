/*
 * Appends one recorded frame's events to the caller's list per poll; the counter keeps rising
 * after the recording has run out.
 */
#include "platform/input/ReplayInput.h"

namespace Engine {

ReplayInput::ReplayInput(std::shared_ptr<const InputRecording> recording)
    : recording_(std::move(recording)) {}

void ReplayInput::Poll(std::vector<InputEvent>& out) {
    size_t i = next_++;
    if (i >= recording_->frames.size()) return;
    const auto& events = recording_->frames[i].events;
    out.insert(out.end(), events.begin(), events.end());
}

}  // namespace Engine
