#pragma once
// Frame time of the current world. Game time is real time scaled by the time scale; a time scale of 0
// freezes game time and fixed steps, never real (unscaled) time. Inside a fixed step DeltaTime() is
// the fixed step length.

namespace Engine {

struct TimeState {
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start (as the clock tells it)
    double fixedTime = 0;     // game time of the last fixed step
    float deltaTime = 0;      // scaled frame time
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut, so a stall cannot run away
    long frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // between the start and the end of World::Frame
    double fixedAccumulator = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game seconds since the world started.
    static float SinceStart();
    static double SinceStartAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup() { return UnscaledTime(); }
    static float FixedTime();
    // Frames completed before this one: 0 in the first frame.
    static long FrameCount();
    static bool InFixedStep();
};

}  // namespace Engine
