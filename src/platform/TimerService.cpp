#include "platform/TimerService.h"

#include <algorithm>

namespace tovrik::platform {

TimerId TimerService::NextFreeId() {
    for (TimerId tries = 0; tries < kMaxTimerId; ++tries) {
        m_nLastId = m_nLastId % kMaxTimerId + 1;
        if (!m_timers.contains(m_nLastId)) return m_nLastId;
    }
    return 0;
}

TimerId TimerService::StartTimer(int32_t intervalMs, TimerCallback callback) {
    const TimerId id = NextFreeId();
    if (id == 0) return 0;
    const int32_t interval = std::max(intervalMs, kMinIntervalMs);
    m_timers.emplace(id, Timer{interval, m_clock.NowMs() + interval, m_nStartCounter++,
                               std::move(callback)});
    return id;
}

bool TimerService::KillTimer(TimerId id) { return m_timers.erase(id) > 0; }

std::optional<int64_t> TimerService::NextDueMs() const {
    std::optional<int64_t> next;
    for (const auto& [id, timer] : m_timers) {
        if (!next || timer.nDueMs < *next) next = timer.nDueMs;
    }
    return next;
}

std::optional<TimerId> TimerService::EarliestDue(int64_t nowMs) const {
    const Timer* best = nullptr;
    std::optional<TimerId> bestId;
    for (const auto& [id, timer] : m_timers) {
        if (timer.nDueMs > nowMs) continue;
        if (!best || timer.nDueMs < best->nDueMs ||
            (timer.nDueMs == best->nDueMs && timer.nStartOrder < best->nStartOrder)) {
            best = &timer;
            bestId = id;
        }
    }
    return bestId;
}

void TimerService::FireDue() {
    const int64_t now = m_clock.NowMs();
    // A timer that runs is rescheduled after now at once, so each runs at most once here; timers
    // started by a callback are due a full interval after now.
    while (const std::optional<TimerId> id = EarliestDue(now)) {
        Timer& timer = m_timers.at(*id);
        const int64_t next = timer.nDueMs + timer.nIntervalMs;
        timer.nDueMs = next > now ? next : now + timer.nIntervalMs;
        // The callback may kill this timer: run a copy.
        const TimerCallback callback = timer.callback;
        callback(*id);
    }
}

void AdvanceVirtualTime(VirtualClock& clock, TimerService& timers, int64_t ms) {
    const int64_t target = clock.NowMs() + std::max<int64_t>(ms, 0);
    while (true) {
        const std::optional<int64_t> next = timers.NextDueMs();
        if (!next || *next > target) break;
        clock.SetNow(*next);
        timers.FireDue();
    }
    clock.SetNow(target);
}

}  // namespace tovrik::platform
