// The program's entry: reads the command line, opens the game window on the desktop platform and
// runs the event loop until the window is closed.
#include "platform/Platform.h"
#include "platform/ProgramDirectory.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tovrik::platform;

struct CommandLine {
    bool bWindowed = false;
    // The game directory; the program's own directory when not given.
    std::filesystem::path gameDirectory;
};

constexpr const char* kUsage = "usage: tovrik [--windowed] [--game-dir DIR]\n";

// None, after a usage note, when the command line holds something unknown.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--windowed") {
            commandLine.bWindowed = true;
        } else if (argument == "--game-dir" && i + 1 < argc) {
            commandLine.gameDirectory = argv[++i];
        } else {
            fmt::print(stderr, "unknown option: {}\n{}", argument, kUsage);
            return std::nullopt;
        }
    }
    if (commandLine.gameDirectory.empty()) commandLine.gameDirectory = ProgramDirectory();
    std::error_code error;
    if (!std::filesystem::is_directory(commandLine.gameDirectory, error)) {
        fmt::print(stderr, "{}: not a directory\n{}", commandLine.gameDirectory.string(), kUsage);
        return std::nullopt;
    }
    // Without a trailing separator, as the game's paths are appended to it.
    commandLine.gameDirectory = std::filesystem::absolute(commandLine.gameDirectory, error).lexically_normal();
    if (!commandLine.gameDirectory.has_filename()) commandLine.gameDirectory = commandLine.gameDirectory.parent_path();
    return commandLine;
}

// Until the engine takes over the game window: Escape ends the program.
class QuitOnEscape final : public WindowListener {
public:
    explicit QuitOnEscape(WindowSystem& windows) : m_windows(windows) {}
    void OnKeyPress(int charCode) override {
        if (charCode == kKeyEscape) m_windows.RequestQuit();
    }

private:
    WindowSystem& m_windows;
};

int RunGame(Platform& platform, const CommandLine& commandLine) {
    GameWindowOptions options;
    options.bFullScreen = !commandLine.bWindowed;
    const std::unique_ptr<GameWindow> window = platform.windows->CreateGameWindow(options);
    if (!window) return 1;
    GraphicsDevice& graphics = window->Graphics();
    if (!graphics.SetDisplayMode(32) && !graphics.SetDisplayMode(16)) return 1;
    const std::unique_ptr<RenderSurface> backBuffer = graphics.CreateSurface(800, 600);
    if (!backBuffer) return 1;

    QuitOnEscape listener(*platform.windows);
    window->SetListener(&listener);
    window->Show();
    // Stands in for the draw timer: the (empty) picture 20 times a second.
    const TimerId drawTimer = platform.timers->StartTimer(50, [&](TimerId) {
        if (graphics.Present(*backBuffer) == BlitResult::SurfaceLost) graphics.Restore(*backBuffer);
    });
    platform.windows->RunEventLoop(*platform.timers, [&] { platform.media->Service(); });
    platform.timers->KillTimer(drawTimer);
    window->SetListener(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv);
    if (!commandLine) return 2;
    tovrik::Globals().g_strGamePath = commandLine->gameDirectory.string();
    const std::unique_ptr<Platform> platform = CreateSdlPlatform();
    SetCurrentPlatform(platform.get());
    const int status = RunGame(*platform, *commandLine);
    SetCurrentPlatform(nullptr);
    return status;
}
