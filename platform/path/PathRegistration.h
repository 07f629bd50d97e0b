#pragma once
// The path module's registration for scene files: BezierPath and PathFollower, under those names. Calling it
// again is harmless.

namespace Engine {

void RegisterPathComponents();

}  // namespace Engine
