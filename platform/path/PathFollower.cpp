/*
 * Advances a travelled distance by speed times frame time, brings it back within the path's length
 * by the end rule, then places the object at the point sampled there.
 */
#include "platform/path/PathFollower.h"

#include <cmath>

#include "platform/data/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Engine {

void PathFollower::Fields(Reflector& r) {
    r.Field("path", path_);
    r.Field("speed", speed_);
    r.Field("distance", distance_);
    r.Field("endRule", endRule_);
    r.Field("alignRotation", alignRotation_);
}

void PathFollower::LateUpdate() {
    BezierPath* path = path_.Get();
    if (!path) return;
    distance_ += speed_ * Time::DeltaTime();
    float length = path->Length();
    // Kept within the path so that a follower left running for hours keeps its precision.
    if (length > 0) {
        // floor rounds down, so negative distances wrap too: on a path 10 long, 23 becomes 3 and
        // -3 becomes -3 + 10 = 7. The length check above prevents a division by zero.
        if (endRule_ == EndOfPathRule::Loop)
            distance_ -= std::floor(distance_ / length) * length;
        else
            distance_ = distance_ < 0 ? 0 : (distance_ > length ? length : distance_);
    }
    Vector3 p;
    Quaternion q;
    path->SampleAtDistance(distance_, endRule_, &p, nullptr, alignRotation_ ? &q : nullptr);
    if (alignRotation_)
        GetTransform()->SetPositionAndRotation(p, q);
    else
        GetTransform()->SetPosition(p);
}

}  // namespace Engine
