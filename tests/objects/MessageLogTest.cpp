// The author's record of routed messages: the last twelve, oldest first, once the ring has wrapped.
#include "objects/MessageLog.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrik {
namespace {

TEST(MessageLogTest, KeepsTheLastTwelveOldestFirstOnceTheRingWraps) {
    MessageLog log;
    log.TurnOn();
    for (int i = 0; i < 15; ++i) log.Record("sender", "m" + std::to_string(i), "receiver");
    const std::vector<RoutedMessage> recent = log.Recent();
    ASSERT_EQ(recent.size(), MessageLog::kCapacity);
    EXPECT_EQ(recent.front().strMessage, "m3");
    EXPECT_EQ(recent.back().strMessage, "m14");
}

}  // namespace
}  // namespace tovrik
