#pragma once
// ParticleSystem: emits small camera-facing quads (confetti, bursts, sparkles) that fly with a
// start speed, fall with gravity, spin, change colour and size over their life and die after their
// lifetime. It simulates itself each frame in game time (or real time when asked) and draws itself.
//
// Playing: Play() starts (or resumes) emission; a non-looping system stops emitting after its
// duration and stops playing once its last particle has died. Stop() ends emission at once and,
// unless asked to clear, lets the living particles finish.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace Engine {

class Reflector;

// A value drawn uniformly between two bounds each time it is used (equal bounds: a constant).
struct ParticleRange {
    float min = 0;
    float max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    void Fields(Reflector& r);
};

struct ParticleBurst {
    float time = 0;  // seconds after the start of each cycle of the system
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;  // 0: every interval for ever
    float interval = 0.01f;
    void Fields(Reflector& r);
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees, about the view axis
    float angularVelocity = 0;
    Color startColor = Color::white();
};

class ParticleSystem : public Renderer {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        ParticleRange startLifetime{5};
        ParticleRange startSpeed{5};
        ParticleRange startSize{1};
        ParticleRange startRotation{0};
        ParticleRange angularVelocity{0};  // degrees per second
        Color startColor = Color::white();
        // When different from startColor, each particle gets a random blend of the two.
        Color startColor2 = Color::white();
        bool randomBetweenColors = false;
        float gravityModifier = 0;  // times 9.81 m/s2 downwards
        ParticleSpace simulationSpace = ParticleSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        void Fields(Reflector& r);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
        void Fields(Reflector& r);
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1;
        float angle = 25;  // cone half-angle, degrees
        Vector3 boxSize{1, 1, 1};
        void Fields(Reflector& r);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
        void Fields(Reflector& r);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1;  // size multiplier at birth
        float end = 1;    // and at death
        void Fields(Reflector& r);
    };

    ParticleSystem();

    MainModule& Main() { return main_; }
    EmissionModule& Emission() { return emission_; }
    ShapeModule& Shape() { return shape_; }
    ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }
    SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
    const MainModule& Main() const { return main_; }

    // Starts or resumes; with children, every particle system below this object too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Play() and Stop() with their defaults, for actions wired in scene files.
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    // Kills every particle now.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by dt seconds (what Update does each frame).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Not playing and no particle left.
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Size and colour of a particle at its age, with the over-lifetime modules applied.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    uint32_t RandomSeed() const { return seed_; }
    void SetRandomSeed(uint32_t seed);

    void OnEnable() override;
    void Update() override;

private:
    float Draw(float lo, float hi);
    float Draw(ParticleRange r) { return Draw(r.min, r.max); }
    void EmitOne();
    void Restart();
    template <class F>
    void ForTree(bool withChildren, F f);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;

    std::vector<Particle> particles_;
    std::vector<int> burstCycles_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool started_ = false;  // Play() has been called since the last Stop()
    uint32_t seed_;
    uint32_t rng_;
};

}  // namespace Engine
