/*
 * Asks for the OpenGL driver's name in a child process forked at construction, so a driver that
 * crashes or hangs takes only the child with it. DriverName reads the answer once, within a time
 * bound, and keeps it for later calls. CurrentGlDriverName reads the name from whatever context is
 * current, in either process.
 */
#include "platform/desktop/OpenGlProbe.h"

#include <SDL.h>
#include <unistd.h>

#include <string>

namespace tovrik::platform {
namespace {

// glGetString's name of the driver.
constexpr unsigned kGlRenderer = 0x1F01;

// In the child: writes the driver's name (nothing without OpenGL) and ends.
int AskOpenGl(int outputFd) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // When the window or context cannot be made, the child exits 0 with nothing written, which
    // DriverName keeps as an empty name.
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return 0;
    const std::string name = CurrentGlDriverName();
    return ::write(outputFd, name.data(), name.size()) >= 0 ? 0 : 1;
}

}  // namespace

std::string CurrentGlDriverName() {
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

OpenGlProbe::OpenGlProbe() : m_ptrChild(std::make_unique<ChildProcess>(AskOpenGl)) {}

std::optional<std::string> OpenGlProbe::DriverName(std::chrono::milliseconds wait) {
    if (!m_ptrChild) return m_answer;
    const ChildProcess::Deadline deadline = std::chrono::steady_clock::now() + wait;
    std::string output;
    if (m_ptrChild->IsStarted() && m_ptrChild->ReadOutputToEnd(output, deadline) &&
        m_ptrChild->WaitForExit(deadline) == 0) {
        m_answer = output;
    }
    // Dropping the child kills and reaps it if it still runs; later calls return the kept answer
    // at once.
    m_ptrChild.reset();
    return m_answer;
}

}  // namespace tovrik::platform
