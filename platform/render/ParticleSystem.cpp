/*
 * Runs particle effects on the CPU, from birth to death of each particle. Update() picks a clock
 * and hands its step to Simulate(), which first ages and moves the living particles, then advances
 * the emission timeline and spawns new ones through Emit(). Play(), Stop() and Pause() set flags
 * that Simulate() reads, so the effect changes at its next step. All randomness comes from one
 * state per system that Draw() advances, so adding or reordering draws changes what a given seed
 * produces. Size and colour over life are computed from age on request and not stored.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderEnumNames.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;

// Each system draws from its own stream, so effects never shift the game's shared random draws.
uint32_t NextSeed() {
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    // The low bit is forced on because the shift-and-xor steps in Draw() could never leave a zero
    // state.
    return counter | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles), seed_(NextSeed()), rng_(seed_) {}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    seed_ = seed ? seed : 1u;
    rng_ = seed_;
}

float ParticleSystem::Draw(float lo, float hi) {
    // xorshift32: small, fast and good enough for where confetti goes.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so u runs from 0 to just under 1: with rng_ >> 8 at
    // 2^23, u is 0.5 and Draw(2, 4) gives 3.
    float u = float(rng_ >> 8) / float(1u << 24);
    return lo + (hi - lo) * u;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        f(*p);
}

void ParticleSystem::Restart() {
    time_ = 0;
    delayLeft_ = main_.startDelay;
    emitCarry_ = 0;
    burstCycles_.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            p.playing_ = true;
            return;
        }
        // A system that plays but no longer emits gets past this, so a one-shot whose last
        // particles still fly can start again.
        if (p.playing_ && p.emitting_) return;
        p.Restart();
        p.playing_ = true;
        p.emitting_ = true;
        p.started_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        // A pause left set would make Simulate() return early and freeze the particles still
        // alive.
        p.paused_ = false;
        p.emitting_ = false;
        p.started_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped; no living one makes room.
    if (int(particles_.size()) >= std::max(main_.maxParticles, 0)) return;
    Particle p;
    Vector3 pos, dir{0, 0, 1};
    if (shape_.enabled) {
        switch (shape_.shape) {
            case ParticleShape::Point:
                dir = Vector3(Draw(-1, 1), Draw(-1, 1), Draw(-1, 1)).Normalized();
                break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                Vector3 d;
                // Points are redrawn until they fall inside the unit ball, which spreads them
                // evenly through its volume; those near zero are refused because they give no
                // usable direction.
                do {
                    d = {Draw(-1, 1), Draw(-1, 1), Draw(-1, 1)};
                } while (d.SqrMagnitude() > 1 || d.SqrMagnitude() < 1e-6f);
                if (shape_.shape == ParticleShape::Hemisphere) d.z = std::fabs(d.z);
                dir = d.Normalized();
                pos = d * shape_.radius;
                break;
            }
            case ParticleShape::Cone: {
                float a = Draw(0, 2 * Mathf::PI);
                // The square root evens out the density: half the radius covers a quarter of the
                // disc, and r falls below 0.5 in a quarter of the draws.
                float r = std::sqrt(Draw(0, 1));
                Vector3 onDisc{std::cos(a) * r, std::sin(a) * r, 0};
                pos = onDisc * shape_.radius;
                // The direction leans out by the full angle at the rim and not at all in the
                // centre: 45 degrees gives spread 1, so rim point (1, 0, 0) flies along (1, 0, 1).
                // The clamp keeps the tangent finite.
                float spread = std::tan(Mathf::Clamp(shape_.angle, 0.0f, 89.9f) * Mathf::Deg2Rad);
                dir = Vector3(onDisc.x * spread, onDisc.y * spread, 1).Normalized();
                break;
            }
            case ParticleShape::Box:
                pos = {Draw(-0.5f, 0.5f) * shape_.boxSize.x, Draw(-0.5f, 0.5f) * shape_.boxSize.y,
                       Draw(-0.5f, 0.5f) * shape_.boxSize.z};
                dir = {0, 0, 1};
                break;
            case ParticleShape::Circle: {
                float a = Draw(0, 2 * Mathf::PI);
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * (shape_.radius * std::sqrt(Draw(0, 1)));
                break;
            }
        }
    }
    p.velocity = dir * Draw(main_.startSpeed);
    p.position = pos;
    // World particles are converted once, at birth, so they do not follow the object later; local
    // ones stay in its space.
    if (main_.simulationSpace == ParticleSpace::World && GetTransform()) {
        p.position = GetTransform()->TransformPoint(pos);
        p.velocity = GetTransform()->TransformDirection(p.velocity);
    }
    // The floor keeps the division of age by lifetime in CurrentSize() and CurrentColor() off
    // zero.
    p.lifetime = std::max(Draw(main_.startLifetime), 1e-3f);
    p.startSize = Draw(main_.startSize);
    p.rotation = Draw(main_.startRotation);
    p.angularVelocity = Draw(main_.angularVelocity);
    p.startColor = main_.randomBetweenColors ? Color::Lerp(main_.startColor, main_.startColor2, Draw(0, 1))
                                             : main_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;

    // Age and move what lives.
    Vector3 g = Vector3::down() * (kGravity * main_.gravityModifier);
    // Local particles move in the object's axes, so gravity is turned into them to keep pulling
    // towards world down.
    if (main_.simulationSpace == ParticleSpace::Local && GetTransform())
        g = GetTransform()->InverseTransformDirection(g);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Checked after the movement, so that particles left by Stop(), or emitted by hand on an idle
    // system, still fly and die.
    if (!playing_) return;
    if (emitting_) {
        float t = dt;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, t);
            delayLeft_ -= used;
            t -= used;
        }
        while (t > 0 && emitting_) {
            // A looping step is cut at the end of the cycle: from 4.99 of 5 s, a 0.02 s step runs
            // 0.01 s, wraps to 0 and runs the other 0.01 s.
            float step = main_.loop ? std::min(t, std::max(main_.duration - time_, 0.0f)) : t;
            if (main_.loop && step <= 0) {
                // A cycle ended: the next one starts with its bursts again.
                time_ = 0;
                burstCycles_.assign(emission_.bursts.size(), 0);
                // With no duration, each pass would come back here with t unchanged, so the loop
                // has to be left.
                if (main_.duration <= 0) break;
                continue;
            }
            float before = time_;
            time_ += step;
            t -= step;
            if (!main_.loop) time_ = std::min(time_, main_.duration);
            if (emission_.enabled) {
                float span = std::min(time_, main_.duration) - std::min(before, main_.duration);
                emitCarry_ += emission_.rateOverTime * std::max(span, 0.0f);
                // Fractions carry over between steps: at 10 per second and 0.016 s steps, six
                // steps gather 0.96; the seventh reaches 1.12, emits one and keeps 0.12.
                int n = int(emitCarry_);
                emitCarry_ -= float(n);
                Emit(n);
                if (burstCycles_.size() != emission_.bursts.size())
                    burstCycles_.resize(emission_.bursts.size(), 0);
                for (size_t i = 0; i < emission_.bursts.size(); ++i) {
                    const ParticleBurst& b = emission_.bursts[i];
                    // Firing k, counted from 0, is due at time + k * interval: time 1, interval
                    // 0.5 and 3 cycles fire at 1, 1.5 and 2 s. The floor on the interval lets this
                    // loop end for endless bursts with interval 0, and 1e-6 absorbs rounding.
                    while ((b.cycles == 0 || burstCycles_[i] < b.cycles) &&
                           time_ + 1e-6f >= b.time + float(burstCycles_[i]) * std::max(b.interval, 1e-3f) &&
                           b.time <= main_.duration) {
                        ++burstCycles_[i];
                        int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
                        Emit(std::min(hi, lo + int(Draw(0, float(hi - lo + 1)))));
                    }
                }
            }
            if (!main_.loop && time_ >= main_.duration) {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        started_ = false;
    }
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime_.enabled) return p.startSize;
    // With startSize 2 and multipliers going from 1 to 0, a quarter of the lifetime gives 2 * 0.75
    // = 1.5.
    float t = Mathf::Clamp01(p.age / p.lifetime);
    return p.startSize * Mathf::LerpUnclamped(sizeOverLifetime_.start, sizeOverLifetime_.end, t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime_.enabled) return p.startColor;
    return p.startColor * colorOverLifetime_.color.Evaluate(Mathf::Clamp01(p.age / p.lifetime));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Applies at each enable, not just the first; a system that is still playing keeps its
    // timeline.
    if (main_.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Update() {
    Simulate(main_.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleRange::Fields(Reflector& r) {
    r.Field("min", min);
    r.Field("max", max);
}

void ParticleBurst::Fields(Reflector& r) {
    r.Field("time", time);
    r.Field("minCount", minCount);
    r.Field("maxCount", maxCount);
    r.Field("cycles", cycles);
    r.Field("interval", interval);
}

void ParticleSystem::MainModule::Fields(Reflector& r) {
    r.Field("duration", duration);
    r.Field("loop", loop);
    r.Field("startDelay", startDelay);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startRotation", startRotation);
    r.Field("angularVelocity", angularVelocity);
    r.Field("startColor", startColor);
    r.Field("startColor2", startColor2);
    r.Field("randomBetweenColors", randomBetweenColors);
    r.Field("gravityModifier", gravityModifier);
    r.Field("simulationSpace", simulationSpace);
    r.Field("maxParticles", maxParticles);
    r.Field("playOnAwake", playOnAwake);
    r.Field("useUnscaledTime", useUnscaledTime);
}

void ParticleSystem::EmissionModule::Fields(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
}

void ParticleSystem::ShapeModule::Fields(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("shape", shape);
    r.Field("radius", radius);
    r.Field("angle", angle);
    r.Field("boxSize", boxSize);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("color", color);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("start", start);
    r.Field("end", end);
}

// Lists the settings but not the particles, timers or seed. The keys are the names scene files
// use, so changing one cuts it off from values stored under the old name.
void ParticleSystem::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("main", main_);
    r.Field("emission", emission_);
    r.Field("shape", shape_);
    r.Field("colorOverLifetime", colorOverLifetime_);
    r.Field("sizeOverLifetime", sizeOverLifetime_);
}

}  // namespace Engine
