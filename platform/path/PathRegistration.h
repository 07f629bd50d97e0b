#pragma once
// The path module's registration for scene files: BezierPath, under that name. Calling it again is
// harmless.

namespace Engine {

void RegisterPathComponents();

}  // namespace Engine
