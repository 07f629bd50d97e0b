/*
 * Streams a running world's input to disk through a callback that the input manager runs for each
 * frame. The constructor opens the file, Attach writes the header and installs the callback, and
 * Finish closes the file with the frame count that InputRecording::Parse later checks. They all
 * work on one State, whose open flag decides whether Attach, the callback and Finish still write.
 */
#include "platform/input/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/InputRecording.h"
#include "platform/prefs/PreferenceStore.h"

namespace Engine {

struct InputRecorder::State {
    std::ofstream out;
    bool open = false;
    size_t frames = 0;
    std::string error;
    const World* world = nullptr;
};

InputRecorder::InputRecorder(std::string path) : path_(std::move(path)), state_(std::make_shared<State>()) {
    state_->out.open(path_, std::ios::binary | std::ios::trunc);
    if (!state_->out)
        throw std::runtime_error("input recording \"" + path_ + "\" cannot be created (" +
                                 std::strerror(errno) + ")");
    state_->open = true;
}

InputRecorder::~InputRecorder() {
    Finish();
}

void InputRecorder::Attach(World& world) {
    State& s = *state_;
    if (!s.open) return;
    s.world = &world;
    const InputManager& input = InputManager::Of(world);
    s.out << InputRecording::HeaderLines(world.Options().seed, input.ScreenWidth(), input.ScreenHeight(),
                                         world.Preferences().ToText())
          << '\n';
    // The callback holds only a weak pointer, so one left in the manager after the recorder is
    // gone finds nothing to lock and returns.
    std::weak_ptr<State> weak = state_;
    World* w = &world;
    InputManager::Of(world).SetFrameObserver([weak, w](const std::vector<InputEvent>& events) {
        std::shared_ptr<State> st = weak.lock();
        if (!st || !st->open) return;
        // The frame time as the clock gave it (the world cuts game time, never this): played back,
        // it gives the same times again, bit for bit.
        st->out << InputRecording::FrameLine(w->TimeData().unscaledDeltaTime) << '\n';
        // One line that Parse cannot read makes it refuse the whole recording, so only events that
        // pass the check are written.
        for (const InputEvent& e : events)
            if (IsWellFormed(e)) st->out << InputRecording::EventLine(e) << '\n';
        ++st->frames;
    });
}

bool InputRecorder::Finish() {
    State& s = *state_;
    // A second call, such as the destructor's after an explicit Finish, writes nothing and gives
    // the first result again.
    if (!s.open) return s.error.empty();
    s.open = false;
    s.out << InputRecording::EndLine(s.frames) << '\n';
    s.out.flush();
    // A stream stays failed once a write fails, so this one test also notices a failure from an
    // earlier frame.
    if (!s.out) s.error = "input recording \"" + path_ + "\" could not be written completely";
    s.out.close();
    return s.error.empty();
}

const std::string& InputRecorder::Error() const {
    return state_->error;
}

size_t InputRecorder::FramesWritten() const {
    return state_->frames;
}

}  // namespace Engine
