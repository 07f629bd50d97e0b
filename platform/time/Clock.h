#pragma once
// Where frame times come from: the real clock in a window, a simulated one (a fixed frame length)
// in headless runs and tests, or a recording being replayed.

#include <chrono>
#include <memory>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since the previous frame (the first call gives the first frame's length).
    virtual double NextFrameDelta() = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double NextFrameDelta() override;

private:
    std::chrono::steady_clock::time_point last_;
    bool first_ = true;
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
    double NextFrameDelta() override { return frame_; }
    void SetFrameSeconds(double s) { frame_ = s; }
    double FrameSeconds() const { return frame_; }

private:
    double frame_;
};

}  // namespace Engine
