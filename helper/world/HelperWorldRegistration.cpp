#include "helper/world/HelperWorldRegistration.h"

#include "helper/world/Rotator.h"
#include "platform/data/ComponentRegistry.h"

namespace Bramble::Helper::World {

void RegisterHelperWorldComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Rotator>("Rotator");
}

}  // namespace Bramble::Helper::World
