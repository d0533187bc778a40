// The program's entry: reads the command line, opens the launch windows on the desktop platform (the
// role model and the start prompt, from which the game window starts) and runs until the end.
#include "app/GameWindowStart.h"
#include "app/check/GameCheck.h"
#include "app/HeadlessDriver.h"
#include "core/GameEnded.h"
#include "dialogs/Launch.h"
#include "logic/GameLifecycle.h"
#include "platform/DataDirectories.h"
#include "platform/Platform.h"
#include "platform/ProcessMemory.h"
#include "platform/ProgramDirectory.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"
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
    // A script to run the game headless with, when given.
    std::string strHeadlessScript;
    // Headless: start with the launch windows instead of the game window.
    bool bLaunch = false;
    // Check the game's data instead of playing.
    bool bCheck = false;
    // The author's keys: F2 the overlay, F3 the messages routed, F5 reloads the screen.
    bool bAuthor = false;
    // The game directory; the program's own or its installed data when not given.
    std::filesystem::path gameDirectory;
};

constexpr const char* kUsage =
    "usage: tovrik [--windowed] [--author] [--game-dir DIR] [--headless SCRIPT [--launch]]\n"
    "       tovrik --check [--game-dir DIR]\n";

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
        } else if (argument == "--launch") {
            commandLine.bLaunch = true;
        } else if (argument == "--author") {
            commandLine.bAuthor = true;
        } else if (argument == "--check") {
            commandLine.bCheck = true;
        } else {
            fmt::print(stderr, "unknown option: {}\n{}", argument, kUsage);
            return std::nullopt;
        }
    }
    if (commandLine.bLaunch && commandLine.strHeadlessScript.empty()) {
        fmt::print(stderr, "--launch goes with --headless\n{}", kUsage);
        return std::nullopt;
    }
    if (commandLine.bCheck && (commandLine.bLaunch || !commandLine.strHeadlessScript.empty())) {
        fmt::print(stderr, "--check goes alone\n{}", kUsage);
        return std::nullopt;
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

// Opens the launch windows and runs until the program ends; the exit status.
int RunDesktop(Platform& platform, const CommandLine& commandLine) {
    tovrik::GameWindowSession session;
    try {
        tovrik::dialogs::Launch* launch = nullptr;
        tovrik::dialogs::Launch launchWindows([&] {
            StartGameWindow(platform, session, !commandLine.bWindowed, &launch->ProgressBar());
        });
        launch = &launchWindows;
        launchWindows.Load();
        platform.windows->RunEventLoop(*platform.timers, [&] { platform.media->Service(); });
        // The desktop ended the session without closing the windows first.
        if (session.window) tovrik::ShutdownGame();
        return 0;
    } catch (const tovrik::GameEnded& ended) {
        return ended.nExitCode;
    }
}

}  // namespace

int main(int argc, char** argv) {
    tovrik::platform::KeepFreedMemoryForReuse();
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv);
    if (!commandLine) return 2;
    tovrik::Globals().g_strGamePath = commandLine->gameDirectory.string();
    tovrik::Globals().g_strUserPath = tovrik::UserDirectoryFor(commandLine->gameDirectory).string();
    tovrik::Globals().g_bAuthorMode = commandLine->bAuthor;
    if (commandLine->bCheck) {
        // Without a window and without sound: the headless platform loads what the game would.
        const std::unique_ptr<Platform> platform = CreateHeadlessPlatform();
        SetCurrentPlatform(platform.get());
        const int status = tovrik::check::PrintFindings(tovrik::check::CheckGame(), stdout);
        SetCurrentPlatform(nullptr);
        return status;
    }
    const bool headless = !commandLine->strHeadlessScript.empty();
    const std::unique_ptr<Platform> platform = headless ? CreateHeadlessPlatform() : CreateDesktopPlatform();
    SetCurrentPlatform(platform.get());
    const int status = headless ? tovrik::RunHeadless(*platform, commandLine->strHeadlessScript, commandLine->bLaunch)
                                : RunDesktop(*platform, *commandLine);
    SetCurrentPlatform(nullptr);
    return status;
}
