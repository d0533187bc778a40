// The desktop's clock: the system's monotonic clock, and the time of day to seed random numbers with.
#pragma once

#include "core/Clock.h"

#include <cstdint>

namespace tovrik::platform {

class SteadyClock final : public Clock {
public:
    SteadyClock();
    int64_t NowMs() const override;
    uint64_t RandomSeed() const override;

private:
    int64_t m_nStartNs;
};

}  // namespace tovrik::platform
