/*
 * Keeps the last kCapacity routed messages in a ring. The vector grows until it is full, then each
 * new record overwrites the oldest one at m_nNext. Recent rotates from m_nNext so the oldest comes
 * first. Clear empties the ring and resets the index. RoutedMessages is the single process-wide
 * log, built on first use.
 */
#include "objects/MessageLog.h"

namespace tovrik {

void MessageLog::Record(std::string_view sender, std::string_view message, std::string_view receiver) {
    RoutedMessage routed{std::string(sender), std::string(message), std::string(receiver)};
    if (m_ring.size() < kCapacity) {
        m_ring.push_back(std::move(routed));
        return;
    }
    m_ring[m_nNext] = std::move(routed);
    m_nNext = (m_nNext + 1) % kCapacity;
}

std::vector<RoutedMessage> MessageLog::Recent() const {
    std::vector<RoutedMessage> recent;
    recent.reserve(m_ring.size());
    // Before the ring is full, m_nNext is 0 and the order is insertion order. For example, after
    // 14 records, slots 0 and 1 hold records 13 and 14, m_nNext is 2, and the list starts at
    // record 3.
    for (size_t i = 0; i < m_ring.size(); ++i) recent.push_back(m_ring[(m_nNext + i) % m_ring.size()]);
    return recent;
}

void MessageLog::Clear() {
    m_ring.clear();
    m_nNext = 0;
}

MessageLog& RoutedMessages() {
    static MessageLog log;
    return log;
}

}  // namespace tovrik
