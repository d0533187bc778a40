/*
 * Counts milliseconds from the clock's construction on the monotonic clock, while the random seed
 * is the wall clock's raw tick count.
 */
#include "platform/SteadyClock.h"

#include <chrono>

namespace tovrik::platform {
namespace {

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SteadyClock::SteadyClock() : m_nStartNs(SteadyNs()) {}

// Integer division truncates, so 1,999,999 nanoseconds after the start still read as 1 ms.
int64_t SteadyClock::NowMs() const { return (SteadyNs() - m_nStartNs) / 1'000'000; }

uint64_t SteadyClock::RandomSeed() const {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace tovrik::platform
