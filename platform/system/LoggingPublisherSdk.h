#pragma once
// LoggingPublisherSdk: the publisher SDK of a system that has none. Its set-up writes one line to the
// engine's log, so that a run shows the call was made, and calls nothing else.

#include "platform/system/PublisherSdk.h"

namespace Engine {

class LoggingPublisherSdk final : public PublisherSdk {
public:
    // The line Initialize writes (at Info level).
    static constexpr const char* kMessage =
        "publisher SDK: set up (no SDK on this system; nothing is called)";

    void Initialize() override;
};

}  // namespace Engine
