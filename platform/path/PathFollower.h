#pragma once
// PathFollower: moves its object along a BezierPath at a steady speed every frame (game time),
// optionally turned along the path, with the path's end rule deciding what happens at the end. It
// moves late in the frame, once the clips and IK have posed the bones, so that a path carried by a
// bone (round a character's neck) takes its follower along in the same frame.

#include "platform/core/Ref.h"
#include "platform/path/BezierPath.h"
#include "platform/scene/Component.h"

namespace Engine {

class PathFollower : public Component {
public:
    // Editor-set fields: "path", "speed" (units per second), "distance" (where it starts), "endRule",
    // "alignRotation".
    void Fields(Reflector& r) override;

    void SetPath(BezierPath* path) { path_ = path; }
    BezierPath* Path() const { return path_.Get(); }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Distance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }
    void SetEndRule(EndOfPathRule rule) { endRule_ = rule; }
    void SetAlignRotation(bool align) { alignRotation_ = align; }

    void LateUpdate() override;

private:
    Ref<BezierPath> path_;
    float speed_ = 1;
    float distance_ = 0;
    EndOfPathRule endRule_ = EndOfPathRule::Loop;
    bool alignRotation_ = true;
};

}  // namespace Engine
