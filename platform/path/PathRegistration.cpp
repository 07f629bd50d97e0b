/*
 * Enters both path component types in the registry under fixed strings; scene files use these
 * names, so changing one breaks the data that mentions it.
 */
#include "platform/path/PathRegistration.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathFollower.h"

namespace Engine {

void RegisterPathComponents() {
    ComponentRegistry::Register<BezierPath>("BezierPath");
    ComponentRegistry::Register<PathFollower>("PathFollower");
}

}  // namespace Engine
