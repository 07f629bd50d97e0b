#pragma once
// PublisherSdk: the publisher's SDK for adverts, analytics and consent, as the game sees it: one
// set-up call at start (the start-up scene makes it) and nothing else. There is no such SDK on this
// system, so the one in use unless an app installs another is LoggingPublisherSdk, which logs one
// line and calls nothing.

#include <memory>

namespace Engine {

class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // Sets the SDK up. Called once, at start.
    virtual void Initialize() = 0;

    // The SDK in use.
    static PublisherSdk& Current();
    // Installs another (nullptr: back to the logging one).
    static void SetCurrent(std::unique_ptr<PublisherSdk> sdk);
};

}  // namespace Engine
