#include "platform/path/PathRegistration.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/path/BezierPath.h"

namespace Engine {

void RegisterPathComponents() {
    ComponentRegistry::Register<BezierPath>("BezierPath");
}

}  // namespace Engine
