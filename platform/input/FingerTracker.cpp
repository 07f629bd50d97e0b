#include "platform/input/FingerTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

float FingerTracker::ScalingFactorFor(int screenHeight) {
    return screenHeight > 0 ? kReferenceHeight / float(screenHeight) : 1.0f;
}

void FingerTracker::Update(std::span<const Contact> contacts, int screenHeight, float unscaledDeltaTime) {
    factor_ = ScalingFactorFor(screenHeight);
    std::erase_if(fingers_, [](const Finger& f) { return f.up_; });
    for (Finger& f : fingers_) {
        f.seen_ = false;
        f.down_ = false;
    }

    for (const Contact& c : contacts) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.index_ == c.index && f.mouse_ == c.mouse; });
        if (it == fingers_.end()) {
            Finger f;
            f.index_ = c.index;
            f.mouse_ = c.mouse;
            f.screen_ = f.last_ = f.start_ = c.position;
            f.down_ = true;
            f.seen_ = true;
            f.up_ = c.lifted;
            fingers_.push_back(f);
            continue;
        }
        it->last_ = it->screen_;
        it->screen_ = c.position;
        it->age_ += unscaledDeltaTime;
        it->seen_ = true;
        it->up_ = c.lifted;
    }
    // A finger whose contact vanished without a release (the mouse finger giving way to a real touch)
    // is lifted where it was last seen.
    for (Finger& f : fingers_)
        if (!f.seen_) {
            f.last_ = f.screen_;
            f.up_ = true;
        }
    for (Finger& f : fingers_)
        f.scaledDelta_ = f.ScreenDelta() * factor_;

    // Listeners may add or remove listeners but cannot touch fingers_: it changes only here.
    for (const Finger& f : fingers_)
        if (f.down_) Raise(onFingerDown, "finger down", f);
    for (const Finger& f : fingers_)
        if (!f.up_) Raise(onFingerUpdate, "finger update", f);
    for (const Finger& f : fingers_)
        if (f.up_) Raise(onFingerUp, "finger up", f);
}

void FingerTracker::Raise(Event<const Finger&>& event, const char* name, const Finger& finger) {
    // A listener that throws must not take the frame down; the others of this raise are skipped.
    try {
        event.Invoke(finger);
    } catch (const std::exception& e) {
        Log::Error(std::string("a ") + name + " listener threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("a ") + name + " listener threw");
    }
}

}  // namespace Engine
