/*
 * Builds one error line from the hook, component type and object name, adding the exception text
 * only when what is non-null.
 */
#include "platform/scene/HookGuard.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace Engine {

void HookGuard::Report(const Component* component, const char* hook, const char* what) {
    std::string message =
        std::string(hook) + " of " + component->Type().name + " on \"" + component->Name() + "\" threw";
    if (what) message += std::string(": ") + what;
    Log::Error(message);
}

}  // namespace Engine
