// Message tables: a receiver of "_"-joined text messages is a table of rows, tested in order; the
// first row whose test passes handles the message and no later row is tried, so the row order is the
// precedence. Each row keeps the number it has in the rules, its test (equals, contains, or contains
// but not), the word tested and a small named handler. The handler reads its receiver and the message
// from a context type of the table's own (the Message parameter).
#pragma once

#include "core/Text.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tovrik {

enum class MessageTest {
    Equals,          // the tested text is the word
    Contains,        // the tested text holds the word anywhere
    ContainsButNot,  // holds the word and none of the row's excluded words
    Always,          // the last row: anything else
};

// What the tests read: some receivers test equality on word 1 and containment on the whole message,
// others test both on the same text.
struct MessageSubject {
    std::string_view equalsText;
    std::string_view containsText;
};

template <typename Message>
struct MessageRow {
    int nRow;  // the row's number in the rules; rows sharing a number are one rule with two tests
    MessageTest test;
    std::string_view word;
    void (*handle)(Message& message);
    std::array<std::string_view, 3> excluded = {};
    // A condition on the receiver that the row also needs (none: always); when it fails, the next
    // rows are tried.
    bool (*applies)(const Message& message) = nullptr;
};

// Whether the subject passes a test; letter case is ignored.
inline bool PassesTest(MessageTest test, std::string_view word, const std::array<std::string_view, 3>& excluded,
                       const MessageSubject& subject) {
    switch (test) {
        case MessageTest::Equals:
            return EqualsNoCase(subject.equalsText, word);
        case MessageTest::Contains:
            return ContainsNoCase(subject.containsText, word);
        case MessageTest::ContainsButNot:
            if (!ContainsNoCase(subject.containsText, word)) return false;
            for (std::string_view other : excluded) {
                if (!other.empty() && ContainsNoCase(subject.containsText, other)) return false;
            }
            return true;
        case MessageTest::Always:
            return true;
    }
    return false;
}

// Hands the message to the first row that takes it; gives that row's number, 0 when none did.
template <typename Message, size_t N>
int DispatchMessage(const MessageRow<Message> (&rows)[N], Message& message, const MessageSubject& subject) {
    for (const MessageRow<Message>& row : rows) {
        if (row.applies != nullptr && !row.applies(message)) continue;
        if (!PassesTest(row.test, row.word, row.excluded, subject)) continue;
        row.handle(message);
        return row.nRow;
    }
    return 0;
}

}  // namespace tovrik
