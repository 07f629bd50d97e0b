/*
 * Owns the installed SDK in a function-local static, made on first use, so Current has an object
 * to return even during static initialisation.
 */
#include "platform/system/PublisherSdk.h"

#include "platform/system/LoggingPublisherSdk.h"

namespace Engine {

namespace {

std::unique_ptr<PublisherSdk>& Installed() {
    static std::unique_ptr<PublisherSdk> sdk = std::make_unique<LoggingPublisherSdk>();
    return sdk;
}

}  // namespace

PublisherSdk& PublisherSdk::Current() {
    return *Installed();
}

void PublisherSdk::SetCurrent(std::unique_ptr<PublisherSdk> sdk) {
    // The previous SDK is destroyed here, which ends any reference Current gave out.
    Installed() = sdk ? std::move(sdk) : std::make_unique<LoggingPublisherSdk>();
}

}  // namespace Engine
