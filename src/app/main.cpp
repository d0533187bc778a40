// The program's entry: reads the command line, makes the launch checks, opens the game window on the
// desktop platform and runs the game until it ends.
#include "app/HeadlessDriver.h"
#include "logic/GameLifecycle.h"
#include "platform/DataDirectories.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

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
    // A script to run the game headless with, when given.
    std::string strHeadlessScript;
    // The game directory; the program's own or its installed data when not given.
    std::filesystem::path gameDirectory;
};

constexpr const char* kUsage = "usage: tovrik [--windowed] [--game-dir DIR] [--headless SCRIPT]\n";

// None, after a usage note, when the command line holds something unknown.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--windowed") {
            commandLine.bWindowed = true;
        } else if (argument == "--game-dir" && i + 1 < argc) {
            commandLine.gameDirectory = argv[++i];
        } else if (argument == "--headless" && i + 1 < argc) {
            commandLine.strHeadlessScript = argv[++i];
        } else {
            fmt::print(stderr, "unknown option: {}\n{}", argument, kUsage);
            return std::nullopt;
        }
    }
    if (commandLine.gameDirectory.empty()) commandLine.gameDirectory = GameDataDirectory();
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

// The launch checks and the settings, as the start prompt makes them before Play Game.
bool PassLaunchChecks(Platform& platform) {
    if (platform.instanceLock && !platform.instanceLock->TryAcquire()) {
        platform.messageBoxes->Show(tovrik::kAppTitle,
                                    fmt::format("Another version of {} is already running", tovrik::kAppTitle),
                                    MessageBoxButtons::Ok);
        return false;
    }
    tovrik::ReadSettings();
    tovrik::WriteSettings();
    return true;
}

// Opens the game window and runs the game until it ends; the exit status.
int RunGame(Platform& platform, const CommandLine& commandLine) {
    if (!PassLaunchChecks(platform)) return 1;
    GameWindowOptions options;
    options.strCaption = tovrik::kGameWindowCaption;
    options.bFullScreen = !commandLine.bWindowed;
    return tovrik::RunGameInWindow(platform, options, [&](GameWindow&) {
        platform.windows->RunEventLoop(*platform.timers, [&] { platform.media->Service(); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv);
    if (!commandLine) return 2;
    tovrik::Globals().g_strGamePath = commandLine->gameDirectory.string();
    tovrik::Globals().g_strUserPath = tovrik::UserDirectoryFor(commandLine->gameDirectory).string();
    const bool headless = !commandLine->strHeadlessScript.empty();
    const std::unique_ptr<Platform> platform = headless ? CreateHeadlessPlatform() : CreateSdlPlatform();
    SetCurrentPlatform(platform.get());
    const int status = headless ? tovrik::RunHeadless(*platform, commandLine->strHeadlessScript)
                                : RunGame(*platform, *commandLine);
    SetCurrentPlatform(nullptr);
    return status;
}
