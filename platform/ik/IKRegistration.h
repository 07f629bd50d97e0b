#pragma once
// The IK module's registration for scene files: BipedIK, LookAtIK and HandPoser, under those
// names (IKSolver, abstract, for references). Calling it again is harmless.

namespace Engine {

void RegisterIKComponents();

}  // namespace Engine
