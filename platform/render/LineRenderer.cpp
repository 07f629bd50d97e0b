/*
 * Stores the points and look of a line. Single points can be written only inside the current
 * count, so SetPositionCount comes before SetPosition, while the whole list can also be swapped at
 * once.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, because -1 as size_t would ask for an enormous array.
    positions_.resize(size_t(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= int(positions_.size())) {
        Log::Error("LineRenderer on \"" + Name() + "\": SetPosition index " + std::to_string(index) +
                   " is outside the " + std::to_string(positions_.size()) +
                   " points; raise the position count first");
        return;
    }
    positions_[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(positions_.size())) {
        Log::Error("LineRenderer on \"" + Name() + "\": GetPosition index " + std::to_string(index) +
                   " is outside the " + std::to_string(positions_.size()) + " points");
        // The same value as a real point at the origin; only the log tells them apart.
        return Vector3::zero();
    }
    return positions_[size_t(index)];
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
    // The caller sizes out beforehand: with 5 points, a vector of 3 gets the first 3, one of 8
    // keeps its last 3 elements untouched, and an empty one gets none.
    size_t n = std::min(out.size(), positions_.size());
    std::copy_n(positions_.begin(), n, out.begin());
    return int(n);
}

void LineRenderer::Fields(Reflector& r) {
    Renderer::Fields(r);
    r.Field("positions", positions_);
    r.Field("useWorldSpace", useWorldSpace_);
    r.Field("loop", loop_);
    r.Field("startWidth", startWidth_);
    r.Field("endWidth", endWidth_);
    r.Field("startColor", startColor_);
    r.Field("endColor", endColor_);
}

}  // namespace Engine
