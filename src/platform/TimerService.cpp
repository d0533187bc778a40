/*
 * Keeps running timers in a map by id and, beside it, a set of places ordered by due time, start
 * order and id; start, kill and fire change both together, so the set's first place is the next
 * timer due. FireDue takes due places one by one, reschedules, then calls back; AdvanceVirtualTime
 * walks a virtual clock through each due moment.
 */
#include "platform/TimerService.h"

#include <algorithm>

namespace tovrik::platform {

TimerId TimerService::NextFreeId() {
    // With every id taken the scan below could find none, so it is skipped.
    if (m_timers.size() >= static_cast<size_t>(kMaxTimerId)) return 0;
    for (TimerId tries = 0; tries < kMaxTimerId; ++tries) {
        // Ids cycle after the last one given, skipping those still running: after 32767 comes 1.
        m_nLastId = m_nLastId % kMaxTimerId + 1;
        if (!m_timers.contains(m_nLastId)) return m_nLastId;
    }
    return 0;
}

TimerId TimerService::StartTimer(int32_t intervalMs, TimerCallback callback) {
    const TimerId id = NextFreeId();
    if (id == 0) return 0;
    // An interval of 3 ms becomes 10; the first tick is one interval after now.
    const int32_t interval = std::max(intervalMs, kMinIntervalMs);
    const Timer& timer =
        m_timers.emplace(id, Timer{interval, m_clock.NowMs() + interval, m_nStartCounter++, std::move(callback)})
            .first->second;
    m_queue.insert(PlaceOf(id, timer));
    return id;
}

bool TimerService::KillTimer(TimerId id) {
    const auto found = m_timers.find(id);
    if (found == m_timers.end()) return false;
    // The place is rebuilt from the stored due time and start order so the set finds the exact
    // element.
    m_queue.erase(PlaceOf(id, found->second));
    m_timers.erase(found);
    return true;
}

std::optional<int64_t> TimerService::NextDueMs() const {
    if (m_queue.empty()) return std::nullopt;
    return m_queue.begin()->nDueMs;
}

void TimerService::FireDue() {
    const int64_t now = m_clock.NowMs();
    // A timer that runs is rescheduled after now at once, so each runs at most once here; timers
    // started by a callback are due a full interval after now.
    while (!m_queue.empty() && m_queue.begin()->nDueMs <= now) {
        const TimerId id = m_queue.begin()->id;
        m_queue.erase(m_queue.begin());
        Timer& timer = m_timers.at(id);
        const int64_t next = timer.nDueMs + timer.nIntervalMs;
        // A late timer is not made up: due 100, interval 50, now 230 gives 150, not after now, so
        // 280.
        timer.nDueMs = next > now ? next : now + timer.nIntervalMs;
        m_queue.insert(PlaceOf(id, timer));
        // The callback may kill this timer: run a copy.
        const TimerCallback callback = timer.callback;
        // The timer reference may be gone after this call, so nothing after it touches the timer.
        callback(id);
    }
}

void AdvanceVirtualTime(VirtualClock& clock, TimerService& timers, int64_t ms) {
    // A negative ms advances nothing; due timers are fired at their own time, then the clock rests
    // on the target.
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
