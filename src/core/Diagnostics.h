// Diagnostics: the engine's own reports about bad data and failed platform calls.
//
// A report names where the problem is ("file:line: what", or "object: what") and goes to standard
// error and to the sink that the shell connects (the event log). Reporting never throws and never
// stops the game.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace tovrik {

// Severities of the event log: progress notes, warnings, missing things.
enum class Severity : int { Progress = 0, Warning = 10, Missing = 20 };

namespace diag {

using Sink = std::function<void(Severity, std::string_view message)>;

// Replaces the sink that receives every report besides standard error; an empty sink disconnects.
void SetSink(Sink sink);
// Standard error can be silenced (tests that provoke reports on purpose).
void SetEchoToStandardError(bool echo);

void Report(Severity severity, std::string_view message);

// "source:line: what" for a problem found in a data file.
inline void ReportAt(std::string_view source, int line, std::string_view what,
                     Severity severity = Severity::Warning) {
    Report(severity, fmt::format("{}:{}: {}", source, line, what));
}

template <typename... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Report(Severity::Warning, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace diag
}  // namespace tovrik
