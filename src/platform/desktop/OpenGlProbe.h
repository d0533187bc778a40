// Which OpenGL driver the display offers, asked in a child process. An OpenGL driver, once loaded,
// stays mapped with its tens of megabytes after its last context is gone; asking elsewhere lets the
// game load one only where it draws on the graphics hardware.
#pragma once

#include "platform/desktop/ChildProcess.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tovrik::platform {

// The driver behind the current OpenGL context, as glGetString names it; "" without one.
std::string CurrentGlDriverName();

class OpenGlProbe {
public:
    // Starts asking. Call before this process starts SDL's video subsystem, while it has no other
    // threads.
    OpenGlProbe();

    // The driver's name as OpenGL gives it, "" when the display offers no OpenGL; none when the
    // child gave no answer within the wait. The child is reaped either way; later calls give the
    // same answer.
    std::optional<std::string> DriverName(std::chrono::milliseconds wait);

private:
    std::unique_ptr<ChildProcess> m_ptrChild;
    std::optional<std::string> m_answer;
};

}  // namespace tovrik::platform
