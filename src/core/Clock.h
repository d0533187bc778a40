// The time the timer service and the sound mixer go by, and the virtual clock that only moves when a
// test or the headless driver advances it, so that a run is reproducible. The desktop's real clock
// is the platform's SteadyClock.
#pragma once

#include <cstdint>

namespace tovrik {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual int64_t NowMs() const = 0;
    // A value to seed random numbers with: the time of day on the desktop, the virtual time headless.
    virtual uint64_t RandomSeed() const = 0;
};

class VirtualClock final : public Clock {
public:
    int64_t NowMs() const override { return m_nNowMs; }
    uint64_t RandomSeed() const override { return static_cast<uint64_t>(m_nNowMs); }
    // Moves the clock forward to t; a t in the past leaves it where it is.
    void SetNow(int64_t t) {
        if (t > m_nNowMs) m_nNowMs = t;
    }

private:
    int64_t m_nNowMs = 0;
};

}  // namespace tovrik
