#include "platform/window/FramePacer.h"

#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace Engine {

namespace {

// How many recent frames the watch weighs, and how many of them must come too soon: a few early
// frames happen under vsync too (the first ones, a skipped refresh); a third of them never do.
constexpr size_t kWatchedFrames = 30;
constexpr int kFastToDecide = int(kWatchedFrames / 3);
// A frame shorter than this share of the refresh period came too soon for vsync.
constexpr double kTooSoon = 0.75;

}  // namespace

FramePacer::FramePacer(int fps, double refreshHz, Hooks hooks)
    : hooks_(std::move(hooks)), follow_(fps < 0), refreshHz_(refreshHz > 0 ? refreshHz : kFallbackFps) {
    if (!hooks_.now) hooks_.now = [] { return Clock::now(); };
    if (!hooks_.sleepUntil) hooks_.sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
    if (fps > 0) period_ = Seconds(1.0 / fps);
}

void FramePacer::Watch(Seconds interval) {
    const bool fast = interval.count() < kTooSoon / refreshHz_;
    recentFast_.push_back(fast);
    fastCount_ += fast;
    if (recentFast_.size() > kWatchedFrames) {
        fastCount_ -= recentFast_.front();
        recentFast_.pop_front();
    }
    if (fastCount_ < kFastToDecide) return;
    vsyncIgnored_ = true;
    period_ = Seconds(1.0 / kFallbackFps);
    Log::Info("the display does not hold frames back (vsync is not honoured here): frames are capped at " +
              std::to_string(int(kFallbackFps)) + " a second (--fps N sets another rate, --fps 0 none)");
}

void FramePacer::FrameShown() {
    const Clock::time_point now = hooks_.now();
    ++frames_;
    if (!started_) {
        started_ = true;
        last_ = deadline_ = now;
        return;
    }
    // The first frames are slow and uneven (shaders, textures): the watch starts after them.
    if (follow_ && !vsyncIgnored_ && frames_ > 3) Watch(std::chrono::duration_cast<Seconds>(now - last_));
    last_ = now;
    if (period_.count() <= 0) return;
    deadline_ += std::chrono::duration_cast<Clock::duration>(period_);
    if (deadline_ > now) {
        hooks_.sleepUntil(deadline_);
        last_ = deadline_;
    } else if (now - deadline_ > period_) {
        deadline_ = now;  // late by more than a frame: start again from here rather than burst
    }
}

}  // namespace Engine
