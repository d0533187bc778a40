// Modal message boxes: a title, a text and OK or Yes/No buttons; the call returns the answer.
#pragma once

#include <string_view>

namespace tovrik::platform {

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxAnswer { Ok, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageBoxAnswer Show(std::string_view title, std::string_view text,
                                  MessageBoxButtons buttons) = 0;
};

// The answer a box gives when nobody can click it: OK, or Yes.
constexpr MessageBoxAnswer DefaultAnswer(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::Yes;
}

}  // namespace tovrik::platform
