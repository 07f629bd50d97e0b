/*
 * Ties a solver's registration with the IK module to its being enabled, ensuring the module before
 * adding.
 */
#include "platform/ik/IKSolver.h"

#include "platform/engine/World.h"
#include "platform/ik/IKModule.h"

namespace Engine {

void IKSolver::OnEnable() {
    IKModule::Ensure(World::Current());
    IKModule::Add(this);
}

void IKSolver::OnDisable() {
    IKModule::Remove(this);
}

}  // namespace Engine
