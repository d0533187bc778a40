/*
 * Checks that Randomize seeds Random() from the platform's virtual clock. Reseeding at time 1234
 * repeats the same 1000 draws, each in [0, 1), and time 1235 gives other draws.
 */
#include "core/Random.h"
#include "shell/Randomize.h"

#include "EngineFixture.h"

namespace tovrik {
namespace {

using RandomizeTest = testing::EngineFixture;

// A headless run repeats exactly: the seed is the virtual time.
TEST_F(RandomizeTest, SameVirtualTimeGivesTheSameNumbersInRange) {
    const auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 1000; ++i) values.push_back(Random().Next());
        return values;
    };
    platform->virtualClock->SetNow(1234);
    Randomize();
    const std::vector<double> first = draw();
    Randomize();
    EXPECT_EQ(draw(), first);
    for (double value : first) {
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
    platform->virtualClock->SetNow(1235);
    Randomize();
    EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace tovrik
