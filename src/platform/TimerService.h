// Periodic timers that belong to no window, delivered on the engine's one thread.
//
// A timer has an id in 1..32767 (ids are read back as 16-bit integers elsewhere), an interval in
// milliseconds and a callback that receives the id. FireDue runs every timer that is due, one at a
// time, earliest first; timers due at the same moment run in the order they were started. A timer
// killed by an earlier callback does not run; one started by a callback waits a full interval.
// Ticks missed while the engine was busy are not made up: a late timer runs once and its next tick
// is one interval after the moment it ran. Starting, killing and firing a timer take logarithmic time
// in the timers running, so thousands of animated objects cost each tick only their own share.
#pragma once

#include "core/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace tovrik::platform {

using TimerId = int32_t;
using TimerCallback = std::function<void(TimerId)>;

class TimerService {
public:
    static constexpr TimerId kMaxTimerId = 32767;
    // Shorter intervals are raised to this, as the desktop's own timers do.
    static constexpr int32_t kMinIntervalMs = 10;

    explicit TimerService(const Clock& clock) : m_clock(clock) {}

    // Returns the new timer's id, or 0 when all ids are in use.
    TimerId StartTimer(int32_t intervalMs, TimerCallback callback);
    // Returns whether a timer of that id was running.
    bool KillTimer(TimerId id);
    bool IsRunning(TimerId id) const { return m_timers.contains(id); }
    size_t Count() const { return m_timers.size(); }

    // The moment the next timer falls due, or none when no timer runs.
    std::optional<int64_t> NextDueMs() const;
    // Runs every timer due at the clock's present moment, each at most once.
    void FireDue();

    const Clock& GetClock() const { return m_clock; }

private:
    struct Timer {
        int32_t nIntervalMs;
        int64_t nDueMs;
        uint64_t nStartOrder;
        TimerCallback callback;
    };

    // A running timer's place in the queue: earliest due first, then the earliest started.
    struct QueuePlace {
        int64_t nDueMs;
        uint64_t nStartOrder;
        TimerId id;
        auto operator<=>(const QueuePlace&) const = default;
    };
    static QueuePlace PlaceOf(TimerId id, const Timer& timer) { return {timer.nDueMs, timer.nStartOrder, id}; }

    TimerId NextFreeId();

    const Clock& m_clock;
    std::map<TimerId, Timer> m_timers;
    // Every running timer once, in the order they fall due.
    std::set<QueuePlace> m_queue;
    TimerId m_nLastId = 0;
    uint64_t m_nStartCounter = 0;
};

// Advances a virtual clock by ms, stopping at every moment a timer falls due and firing the timers
// due then, so that callbacks see the clock at their own due time.
void AdvanceVirtualTime(VirtualClock& clock, TimerService& timers, int64_t ms);

}  // namespace tovrik::platform
