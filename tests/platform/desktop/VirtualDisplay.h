// A virtual X server (Xvfb) for the tests that open real windows.
#pragma once

#include "platform/desktop/ChildProcess.h"

#include <chrono>
#include <string>

namespace tovrik::testing {

// A virtual X server on a display number of its own choosing, ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay()
        : m_server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                   platform::ChildProcess::Output::Capture) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string output;
        while (output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
               m_server.IsStarted()) {
            m_server.ReadOutputToEnd(output, std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
        }
        if (output.find('\n') != std::string::npos) m_strName = ":" + output.substr(0, output.find('\n'));
    }
    // Empty when no server runs.
    const std::string& Name() const { return m_strName; }

private:
    platform::ChildProcess m_server;
    std::string m_strName;
};

}  // namespace tovrik::testing
