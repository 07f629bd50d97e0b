// The publisher SDK seen by the game: the set-up of this system logs its one line, and an app may
// install another SDK and go back.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/system/LoggingPublisherSdk.h"
#include "platform/system/PublisherSdk.h"

using namespace Engine;

namespace {

class CountingSdk final : public PublisherSdk {
public:
    explicit CountingSdk(int* calls) : calls_(calls) {}
    void Initialize() override { ++*calls_; }

private:
    int* calls_;
};

TEST(PublisherSdkTest, TheSdkOfThisSystemLogsOneLineAndCallsNothing) {
    LogCapture log;
    PublisherSdk::Current().Initialize();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, LoggingPublisherSdk::kMessage);
}

TEST(PublisherSdkTest, AnAppMayInstallAnotherAndGoBack) {
    int calls = 0;
    PublisherSdk::SetCurrent(std::make_unique<CountingSdk>(&calls));
    LogCapture log;
    PublisherSdk::Current().Initialize();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Entries().empty());
    PublisherSdk::SetCurrent(nullptr);
    PublisherSdk::Current().Initialize();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
