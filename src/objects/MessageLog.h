// The last messages routed between objects, for the author's message panel. Recording is off until
// an author turns it on, so that a child's game pays one test of a flag per message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

struct RoutedMessage {
    std::string strSender;
    std::string strMessage;
    std::string strReceiver;
};

class MessageLog {
public:
    static constexpr size_t kCapacity = 12;

    bool IsOn() const { return m_bOn; }
    void TurnOn() { m_bOn = true; }
    void Record(std::string_view sender, std::string_view message, std::string_view receiver);
    // Oldest first.
    std::vector<RoutedMessage> Recent() const;
    void Clear();

private:
    bool m_bOn = false;
    std::vector<RoutedMessage> m_ring;
    // Where the next record goes once the ring is full.
    size_t m_nNext = 0;
};

MessageLog& RoutedMessages();

// Records when the log is on; cheap when it is off.
inline void RecordRoutedMessage(std::string_view sender, std::string_view message, std::string_view receiver) {
    MessageLog& log = RoutedMessages();
    if (log.IsOn()) log.Record(sender, message, receiver);
}

}  // namespace tovrik
