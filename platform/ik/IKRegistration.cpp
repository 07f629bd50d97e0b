/*
 * Binds each solver type to the name the registry knows it by; scene files use these strings, so
 * renaming one breaks the match.
 */
#include "platform/ik/IKRegistration.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"

namespace Engine {

void RegisterIKComponents() {
    ComponentRegistry::Register<IKSolver>("IKSolver");
    ComponentRegistry::Register<BipedIK>("BipedIK");
    ComponentRegistry::Register<LookAtIK>("LookAtIK");
    ComponentRegistry::Register<HandPoser>("HandPoser");
}

}  // namespace Engine
