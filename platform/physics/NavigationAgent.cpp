/*
 * Walks an object in a straight line over x and z, one step per frame. SetDestination only records
 * the goal; Update does the moving and turning, and clears hasPath_ once the stopping distance is
 * reached. Distances are measured with the height removed, so a goal straight above the agent
 * counts as reached.
 */
#include "platform/physics/NavigationAgent.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {

Vector3 Ground(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Negative or non-finite settings would walk backwards or jump anywhere: refused, value kept.
bool Valid(const char* what, float v) {
    if (std::isfinite(v) && v >= 0.0f) return true;
    Log::Warning(std::string("NavigationAgent::") + what + ": " + std::to_string(v) +
                 " is not a finite value >= 0; the setting is kept");
    return false;
}

}  // namespace

bool NavigationAgent::SetDestination(Vector3 target) {
    // Replaces a goal already being walked to. A stopped agent stays stopped.
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavigationAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

float NavigationAgent::RemainingDistance() const {
    if (!hasPath_) return 0.0f;
    return (Ground(destination_) - Ground(GetTransform()->Position())).Magnitude();
}

std::vector<Vector3> NavigationAgent::PathCorners() const {
    if (!hasPath_) return {};
    Vector3 p = GetTransform()->Position();
    // The goal takes the agent's height, so the line drawn is the level one it walks.
    return {p, {destination_.x, p.y, destination_.z}};
}

void NavigationAgent::SetSpeed(float speed) {
    if (Valid("SetSpeed", speed)) speed_ = speed;
}

void NavigationAgent::SetAngularSpeed(float degreesPerSecond) {
    if (Valid("SetAngularSpeed", degreesPerSecond)) angularSpeed_ = degreesPerSecond;
}

void NavigationAgent::SetStoppingDistance(float distance) {
    if (Valid("SetStoppingDistance", distance)) stoppingDistance_ = distance;
}

void NavigationAgent::Fields(Reflector& r) {
    r.Field("speed", speed_);
    r.Field("angularSpeed", angularSpeed_);
    r.Field("stoppingDistance", stoppingDistance_);
    r.Field("updateRotation", updateRotation_);
}

void NavigationAgent::Update() {
    // Cleared first, so that every early return below reports standing still.
    velocity_ = Vector3::zero();
    if (!hasPath_ || stopped_) return;
    const float dt = Time::DeltaTime();
    // Without elapsed time the path is kept, and the division by dt below is avoided.
    if (!(dt > 0.0f)) return;
    Transform* t = GetTransform();
    const Vector3 position = t->Position();
    const Vector3 toGoal = Ground(destination_) - Ground(position);
    const float distance = toGoal.Magnitude();
    if (distance <= stoppingDistance_ + 1e-5f) {
        hasPath_ = false;
        return;
    }
    // Never walks past the stopping point: speed 3.5 and dt 0.02 allow 0.07, but with 0.05 left
    // the step is 0.05.
    const float step = std::fmin(speed_ * dt, distance - stoppingDistance_);
    const Vector3 direction = toGoal / distance;
    t->SetPosition(position + direction * step);
    // Taken from the real step, so a shortened last step reports a lower speed.
    velocity_ = direction * (step / dt);
    if (updateRotation_) {
        const Quaternion facing = Quaternion::LookRotation(direction);
        t->SetRotation(Quaternion::RotateTowards(t->Rotation(), facing, angularSpeed_ * dt));
    }
    // Arrival shows in the same frame as the last step, while velocity_ still holds that step's
    // movement.
    if (distance - step <= stoppingDistance_ + 1e-5f) hasPath_ = false;
}

}  // namespace Engine
