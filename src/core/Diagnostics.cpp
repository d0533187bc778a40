/*
 * Sends each report to standard error unless echo is off, then to any connected sink; both
 * settings live in one channel built on first use.
 */
#include "core/Diagnostics.h"

#include <cstdio>

namespace tovrik::diag {
namespace {

struct Channel {
    Sink sink;
    bool echo = true;
};

Channel& TheChannel() {
    static Channel channel;
    return channel;
}

}  // namespace

void SetSink(Sink sink) { TheChannel().sink = std::move(sink); }

void SetEchoToStandardError(bool echo) { TheChannel().echo = echo; }

void Report(Severity severity, std::string_view message) {
    Channel& channel = TheChannel();
    if (channel.echo) {
        // The precision prints exactly the view's characters, since a string_view need not end in
        // a null.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    if (channel.sink) {
        channel.sink(severity, message);
    }
}

}  // namespace tovrik::diag
