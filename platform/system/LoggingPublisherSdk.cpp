/*
 * Carries out the set-up call as a single log line.
 */
#include "platform/system/LoggingPublisherSdk.h"

#include "platform/core/Log.h"

namespace Engine {

void LoggingPublisherSdk::Initialize() {
    Log::Info(kMessage);
}

}  // namespace Engine
