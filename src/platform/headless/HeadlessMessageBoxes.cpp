/*
 * Prints each message box to standard error and returns the default answer for its buttons,
 * waiting for nobody.
 */
#include "platform/headless/HeadlessMessageBoxes.h"

#include <fmt/format.h>

#include <cstdio>

namespace tovrik::platform {

MessageBoxAnswer HeadlessMessageBoxes::Show(std::string_view title, std::string_view text,
                                            MessageBoxButtons buttons) {
    fmt::print(stderr, "messagebox: {}: {}\n", title, text);
    // Flushed so the line is written before the run goes on, whatever buffering stderr has.
    std::fflush(stderr);
    return DefaultAnswer(buttons);
}

}  // namespace tovrik::platform
