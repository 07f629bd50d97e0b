#pragma once
// NavigationAgent: walks its object over the ground towards a destination, for kit code that sets
// destinations and waits for arrival (following a target, say). There is no navigation mesh yet:
// the path is the straight line on the ground plane (x and z; the object keeps its height), and
// nothing on the way is avoided. The agent moves its Transform itself in Update, in game time, so
// it stands still while the time scale is 0, and turns to face where it walks.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class NavigationAgent : public Component {
public:
    // Starts walking towards target (its height is ignored). Returns true: every point can be
    // reached along the straight line.
    bool SetDestination(Vector3 target);
    Vector3 Destination() const { return destination_; }
    // Walking to a destination (false once arrived, or after ResetPath).
    bool HasPath() const { return hasPath_; }
    void ResetPath();
    // Ground distance still to walk; 0 without a path.
    float RemainingDistance() const;
    // The path's corners: the agent's position and the destination, or nothing without a path.
    std::vector<Vector3> PathCorners() const;

    // World units per second (default 3.5).
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    // Degrees per second the agent turns towards where it walks (default 120).
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    // The agent arrives this far from the destination (default 0).
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    // Whether it turns to face its way (default true).
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    // A stopped agent keeps its path but does not walk.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    // Its movement in the last frame, per second.
    Vector3 Velocity() const { return velocity_; }

    // "speed", "angularSpeed", "stoppingDistance", "updateRotation".
    void Fields(Reflector& r) override;
    void Update() override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    bool hasPath_ = false;
    bool stopped_ = false;
};

}  // namespace Engine
