#pragma once
// Frame time of the current world. Game time is real time scaled by the time scale; a time scale of 0
// freezes game time and fixed steps, never real (unscaled) time. Inside a fixed step DeltaTime() is
// the fixed step length.
//
// How time adds up, the rule every clock of the engine keeps:
//  - Every clock (game, unscaled, fixed) is a double sum of double frame lengths. The float
//    accessors round on the way out only, so no rounding builds up over a run.
//  - A deadline (a routine's wait, a delayed Destroy, RunSeconds, the next fixed step, the end of a
//    tween) is reached once its clock is within Time::kTolerance of it. N frames of length h then
//    reach N * h on frame N for any h, and a 0.5 s wait at 50 frames a second ends on frame 25.
//  - The cap on long frames (maximumDeltaTime) applies to game time, and so to fixed steps, only:
//    a stall cannot make the game jump ahead. Unscaled time follows the clock uncapped, so that a
//    real-time wait (a 2 s hint with the game frozen) lasts 2 real seconds even after a stall.
//  - Recordings store each frame's length as the clock gave it (a double, before the cap, written
//    so that it reads back bit for bit); a replay feeds the world the same numbers, and every time
//    derived from them comes out the same.

namespace Engine {

struct TimeState {
    double time = 0;               // game seconds since start
    double unscaledTime = 0;       // real seconds since start (as the clock tells it)
    double fixedTime = 0;          // game time of the last fixed step
    double deltaTime = 0;          // scaled frame time (of the capped frame)
    double unscaledDeltaTime = 0;  // the clock's frame time, uncapped (what recordings store)
    double fixedDeltaTime = 0.02;
    float timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut in game time: a stall cannot run away
    long frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // between the start and the end of World::Frame
    double fixedAccumulator = 0;
};

class Time {
public:
    // How close a clock must come to a deadline to have reached it: 10 microseconds, far below any
    // frame, far above the rounding of the double sums and of durations given as floats (a float
    // of under two minutes is within it of the decimal it was written as).
    static constexpr double kTolerance = 1e-5;
    // True when `now` has reached `deadline` by the rule above.
    static constexpr bool Reached(double now, double deadline) { return now + kTolerance >= deadline; }

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // Seconds above 0; a float step is taken at its decimal value (0.01f is 0.01 s, not 0.00999999977).
    static void SetFixedDeltaTime(float seconds);
    static void SetFixedDeltaTime(double seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game seconds since the world started.
    static float SinceStart();
    static double SinceStartAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup() { return UnscaledTime(); }
    static float FixedTime();
    // Frames completed before this one: 0 in the first frame.
    static long FrameCount();
    static bool InFixedStep();
};

}  // namespace Engine
