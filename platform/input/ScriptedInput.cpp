/*
 * Builds a queue of per-frame event lists and hands the front list out at each poll. Steps write
 * at cursor_, an offset from the next frame to be polled, so every poll that removes a frame also
 * pulls the cursor back by one. The pointer and finger positions kept here are those at the end of
 * the script written so far, not those already played; steps without a position of their own start
 * from them.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

// Grows the queue with empty frames until the offset exists; the offset must not be negative. The
// queue holds cursor_ frames, or one more when Add has put an event at the cursor and no step has
// moved on yet.
std::vector<InputEvent>& ScriptedInput::FrameAt(int offset) {
    while (int(frames_.size()) <= offset)
        frames_.emplace_back();
    return frames_[size_t(offset)];
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) return;
    out.insert(out.end(), frames_.front().begin(), frames_.front().end());
    frames_.pop_front();
    // The cursor is already 0 when the polled frame was filled by Add alone, with no Wait after
    // it.
    if (cursor_ > 0) --cursor_;
}

ScriptedInput& ScriptedInput::Add(const InputEvent& event) {
    FrameAt(cursor_).push_back(event);
    // Later steps go on from where this event left the pointer or the finger.
    switch (event.type) {
        case InputEventType::ButtonDown:
        case InputEventType::ButtonUp:
        case InputEventType::PointerMove:
            pointer_ = event.position;
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            SetFingerPosition(event.index, event.position);
            break;
        default:
            break;
    }
    return *this;
}

// After an Add, Wait(1) creates no new frame: it only closes the one at the cursor. Zero or
// negative counts do nothing.
ScriptedInput& ScriptedInput::Wait(int frames) {
    if (frames > 0) {
        FrameAt(cursor_ + frames - 1);  // so that the waiting frames are polled too
        cursor_ += frames;
    }
    return *this;
}

ScriptedInput& ScriptedInput::Move(Vector2 position) {
    Add(InputEvent::PointerMove(position));
    return Wait(1);
}

ScriptedInput& ScriptedInput::Press(Vector2 position, int button) {
    Add(InputEvent::PointerMove(position));
    Add(InputEvent::ButtonDown(button, position));
    return Wait(1);
}

ScriptedInput& ScriptedInput::Release(int button) {
    Add(InputEvent::ButtonUp(button, pointer_));
    return Wait(1);
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int holdFrames, int button) {
    Press(position, button);
    // The press has already used one frame of the hold. With holdFrames 3 the press is in frame 0,
    // frames 1 and 2 are empty and the release is in frame 3; values below 1 count as 1.
    Wait(std::max(holdFrames, 1) - 1);
    return Release(button);
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    Add(InputEvent::KeyDown(key));
    return Wait(1);
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    Add(InputEvent::KeyUp(key));
    return Wait(1);
}

ScriptedInput& ScriptedInput::KeyTap(KeyCode key, int holdFrames) {
    KeyDown(key);
    Wait(std::max(holdFrames, 1) - 1);
    return KeyUp(key);
}

// Finds the point at a fraction of the path's whole length by walking its legs. From (0, 0)
// through (0, 3) to (4, 3) the total is 7; fraction 0.5 wants 3.5, the first leg uses up 3, and
// the remaining 0.5 of 4 gives (0.5, 3).
Vector2 ScriptedInput::AlongPath(Vector2 from, const std::vector<Vector2>& path, float fraction) {
    float total = 0;
    Vector2 a = from;
    for (Vector2 b : path) {
        total += Vector2::Distance(a, b);
        a = b;
    }
    if (path.empty()) return from;
    if (total <= 0) return path.back();
    float want = fraction * total;
    a = from;
    for (Vector2 b : path) {
        float len = Vector2::Distance(a, b);
        // Repeated points make legs of length 0, which must be passed over to avoid dividing by
        // zero.
        if (want <= len && len > 0) return Vector2::LerpUnclamped(a, b, want / len);
        want -= len;
        a = b;
    }
    // Reached when rounding leaves a little more to walk than the last leg holds.
    return path.back();
}

ScriptedInput& ScriptedInput::Drag(const std::vector<Vector2>& path, int frames) {
    if (frames <= 0 || path.empty()) {
        Log::Warning("ScriptedInput: a drag needs a path and at least one frame; it was skipped");
        return *this;
    }
    // Each step is measured from this fixed start, so pointer_ and cursor_ change only after the
    // loop.
    Vector2 from = pointer_;
    for (int k = 1; k <= frames; ++k) {
        // The last step lands exactly on the path's end, free of rounding.
        Vector2 p = k == frames ? path.back() : AlongPath(from, path, float(k) / float(frames));
        FrameAt(cursor_ + k - 1).push_back(InputEvent::PointerMove(p));
    }
    pointer_ = path.back();
    cursor_ += frames;
    return *this;
}

// A finger that has had no touch event yet starts at the pointer's position. Entries outlive
// TouchUp, so a finger's last place is remembered.
Vector2 ScriptedInput::FingerPosition(int finger) const {
    for (const FingerAt& f : fingers_)
        if (f.id == finger) return f.position;
    return pointer_;
}

void ScriptedInput::SetFingerPosition(int finger, Vector2 p) {
    for (FingerAt& f : fingers_)
        if (f.id == finger) {
            f.position = p;
            return;
        }
    fingers_.push_back({finger, p});
}

ScriptedInput& ScriptedInput::TouchDown(int finger, Vector2 position) {
    Add(InputEvent::TouchDown(finger, position));
    return Wait(1);
}

ScriptedInput& ScriptedInput::TouchUp(int finger) {
    Add(InputEvent::TouchUp(finger, FingerPosition(finger)));
    return Wait(1);
}

ScriptedInput& ScriptedInput::TouchDrag(int finger, const std::vector<Vector2>& path, int frames) {
    if (frames <= 0 || path.empty()) {
        Log::Warning("ScriptedInput: a drag needs a path and at least one frame; it was skipped");
        return *this;
    }
    Vector2 from = FingerPosition(finger);
    for (int k = 1; k <= frames; ++k) {
        Vector2 p = k == frames ? path.back() : AlongPath(from, path, float(k) / float(frames));
        FrameAt(cursor_ + k - 1).push_back(InputEvent::TouchMove(finger, p));
    }
    SetFingerPosition(finger, path.back());
    cursor_ += frames;
    return *this;
}

}  // namespace Engine
