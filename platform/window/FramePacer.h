#pragma once
// FramePacer: keeps a windowed run from drawing faster than it should. Asked to follow the display
// (the default), it leaves the pacing to vsync and only watches the frames: when they come faster
// than the display refreshes (the driver ignores vsync, as software renderers under a virtual
// display do, and a run would burn a core at hundreds of frames a second) it caps them at 60 a
// second from then on. Given a frame rate, it paces at that rate itself; 0 leaves frames uncapped
// (benchmarks).
//
// It sleeps until each frame's deadline and never hurries to catch up: a slow frame moves the
// deadlines on, so a stall is not followed by a burst.

#include <chrono>
#include <deque>
#include <functional>

namespace Engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The clock and the sleep; tests give their own.
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static constexpr int kFollowDisplay = -1;
    static constexpr double kFallbackFps = 60;

    // fps: kFollowDisplay, 0 (uncapped) or the frames a second to pace at. refreshHz: the display's
    // refresh rate (0 when unknown: 60 is assumed).
    explicit FramePacer(int fps, double refreshHz = 0, Hooks hooks = {});

    // Called once a frame, right after the frame is on screen: sleeps until the next frame is due.
    void FrameShown();

    // The frames a second it paces at now; 0 while it leaves pacing to the display or to nothing.
    double CapFps() const { return period_.count() > 0 ? 1.0 / period_.count() : 0.0; }
    // True once it found that vsync does not hold the frames back.
    bool VsyncIgnored() const { return vsyncIgnored_; }

private:
    using Seconds = std::chrono::duration<double>;
    void Watch(Seconds interval);

    Hooks hooks_;
    bool follow_;
    double refreshHz_;
    Seconds period_{0};  // 0: no pacing
    Clock::time_point deadline_{};
    Clock::time_point last_{};
    bool started_ = false;
    bool vsyncIgnored_ = false;
    long frames_ = 0;
    std::deque<bool> recentFast_;  // of the last frames, which came too soon for the display
    int fastCount_ = 0;
};

}  // namespace Engine
