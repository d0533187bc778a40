#include "app/HeadlessDriver.h"

#include "app/GameWindowStart.h"
#include "app/LaunchWindowsDump.h"
#include "app/script/HeadlessScript.h"
#include "core/GameEnded.h"
#include "dialogs/DialogForm.h"
#include "dialogs/Launch.h"
#include "logic/GameLifecycle.h"
#include "logic/GameLogicLayer.h"
#include "objects/GameObject.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessFileChooser.h"
#include "platform/ProcessMemory.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <variant>
#include <vector>

namespace tovrik {
namespace {

using namespace script;

void DumpTree(std::FILE* out, const GameObject& object, int depth) {
    fmt::print(out, "{:{}}{} {} {} {} {} {} {} {} {}\n", "", depth * 2, object.ObjectName, object.ObjectType,
               object.CurrentState().empty() ? "-" : object.CurrentState(), object.xpos, object.ypos, object.width,
               object.height, object.Visible ? "visible" : "hidden", object.ObjectOn ? "on" : "off");
    for (const auto& child : object.Children) DumpTree(out, *child.value, depth + 1);
}

void DumpScreens(std::FILE* out) {
    const std::shared_ptr<GameLogicLayer> layer = Globals().g_ptrGameLogicLayer;
    if (layer) {
        for (const auto& screen : {layer->CurrentScreen(), layer->ToolsScreen(), layer->CursorsScreen()}) {
            if (screen) DumpTree(out, *screen, 0);
        }
    }
    WriteParentNotices(out);
}

// The dump into a file, or to standard output for "-", ended there by a line holding only ".", so
// that the program reading it knows where it ends.
bool DumpScreens(const std::string& path) {
    if (path == "-") {
        DumpScreens(stdout);
        std::fputs(".\n", stdout);
        return std::fflush(stdout) == 0;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    DumpScreens(out);
    return std::fclose(out) == 0;
}

// Appends "<virtual ms> <current screen> <resident KB>" to the file at path.
bool SampleMemory(const std::string& path, const platform::Platform& platform) {
    const std::shared_ptr<GameLogicLayer> layer = Globals().g_ptrGameLogicLayer;
    const std::shared_ptr<GameObject> screen = layer ? layer->CurrentScreen() : nullptr;
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (out == nullptr) return false;
    fmt::print(out, "{} {} {}\n", platform.virtualClock->NowMs(), screen ? screen->ObjectName : "-",
               platform::ResidentKilobytes().value_or(-1));
    return std::fclose(out) == 0;
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The game window once it is open, and the launch windows when the run started with them.
struct Session {
    platform::Platform& platform;
    platform::GameWindow* ptrWindow = nullptr;
    dialogs::Launch* ptrLaunch = nullptr;
};

void Complain(const Command& command, std::string_view what) { fmt::print(stderr, "line {}: {}\n", command.nLine, what); }

// Set once standard output could not be written (its reader has gone): later dumps to it are dropped.
bool g_bStandardOutputGone = false;

// A dump to standard output that fails is reported once, with why; from then on such dumps are
// dropped and the game goes on.
void DumpToStandardOutput(const Command& command) {
    if (g_bStandardOutputGone) return;
    if (DumpScreens("-")) return;
    g_bStandardOutputGone = true;
    Complain(command, fmt::format("standard output cannot be written ({}); this and later dumps to - are dropped",
                                  std::strerror(errno)));
}

bool IsLaunchCommand(const Command& command, const Session& session) {
    // Before the game window opens, the pointer and the screenshot are the topmost launch window's.
    const bool beforeGame = session.ptrLaunch != nullptr && session.ptrWindow == nullptr;
    return std::holds_alternative<Press>(command.action) || std::holds_alternative<Choose>(command.action) ||
           std::holds_alternative<Hover>(command.action) || std::holds_alternative<Close>(command.action) ||
           std::holds_alternative<Windows>(command.action) ||
           (beforeGame && (std::holds_alternative<Screenshot>(command.action) ||
                           std::holds_alternative<Click>(command.action) || std::holds_alternative<Move>(command.action)));
}

// Runs a command for the launch windows on the topmost one.
void RunOnLaunchWindow(const Command& command, Session& session) {
    if (const Windows* windows = std::get_if<Windows>(&command.action)) {
        if (session.ptrLaunch == nullptr || !WriteLaunchWindows(*session.ptrLaunch, windows->strFile)) {
            Complain(command, fmt::format("{} cannot be written", windows->strFile));
        }
        return;
    }
    dialogs::DialogForm* form = session.ptrLaunch ? session.ptrLaunch->Topmost() : nullptr;
    if (form == nullptr) {
        Complain(command, "no launch window is shown");
        return;
    }
    std::visit(Overloaded{
                   [&](const Press& press) { form->PressButton(press.nIndex); },
                   [&](const Click& click) {
                       form->OnMouseDown(click.nX, click.nY,
                                         click.bRight ? platform::MouseButton::Right : platform::MouseButton::Left);
                   },
                   [&](const Move& move) { form->OnMouseMove(move.nX, move.nY); },
                   [&](const Hover& hover) { form->PointerOver(hover.nIndex); },
                   [&](const Close&) { form->OnSystemClose(); },
                   [&](const Choose& choose) {
                       if (!form->Choose(choose.strOption)) {
                           Complain(command, fmt::format("{} has no option {}", form->Name(), choose.strOption));
                       }
                   },
                   [&](const Screenshot& shot) {
                       if (!session.platform.pictures->SavePng(form->Picture(), shot.strFile)) {
                           Complain(command, fmt::format("{} cannot be written", shot.strFile));
                       }
                   },
                   [](const auto&) {},
               },
               command.action);
    session.platform.windows->DispatchPending();
}

// Runs one command. Window events go through the window, as the desktop delivers them.
void Run(const Command& command, Session& session) {
    using platform::WindowEvent;
    platform::Platform& platform = session.platform;
    if (const ChooseFile* choice = std::get_if<ChooseFile>(&command.action)) {
        if (auto* chooser = dynamic_cast<platform::HeadlessFileChooser*>(platform.fileChooser.get())) {
            chooser->AnswerNext(choice->strPath);
        }
        return;
    }
    if (IsLaunchCommand(command, session)) {
        RunOnLaunchWindow(command, session);
        return;
    }
    const bool needsWindow = !std::holds_alternative<Wait>(command.action) && !std::holds_alternative<Kill>(command.action);
    if (needsWindow && session.ptrWindow == nullptr) {
        // Before Play Game: quitting ends the program as the prompt's close button does.
        if (std::holds_alternative<Quit>(command.action)) throw GameEnded{0};
        Complain(command, "the game window is not open yet");
        return;
    }
    const auto post = [&](const WindowEvent& event) {
        platform.windows->Post(*session.ptrWindow, event);
        platform.windows->DispatchPending();
    };
    const auto reportUnwritten = [&](bool written, const std::string& file) {
        if (!written) Complain(command, fmt::format("{} cannot be written", file));
    };
    std::visit(Overloaded{
                   [&](const Wait& wait) {
                       platform::AdvanceVirtualTime(*platform.virtualClock, *platform.timers, wait.nMilliseconds);
                   },
                   [&](const Move& move) { post(WindowEvent::MouseMove(move.nX, move.nY)); },
                   [&](const Click& click) {
                       post(WindowEvent::MouseDown(click.nX, click.nY,
                                                   click.bRight ? platform::MouseButton::Right
                                                                : platform::MouseButton::Left));
                   },
                   [&](const Key& key) { post(WindowEvent::KeyPress(key.nKeyCode)); },
                   [&](const Focus& focus) { post(WindowEvent::Activate(focus.bActive)); },
                   [&](const Send& send) {
                       if (const auto layer = Globals().g_ptrGameLogicLayer) layer->HandleMessage(send.strMessage);
                   },
                   [&](const Screenshot& shot) {
                       reportUnwritten(session.ptrWindow->Graphics().SavePresentedFrame(shot.strFile), shot.strFile);
                   },
                   [&](const Dump& dump) {
                       if (dump.strFile == "-") return DumpToStandardOutput(command);
                       reportUnwritten(DumpScreens(dump.strFile), dump.strFile);
                   },
                   [&](const Memory& memory) {
                       reportUnwritten(SampleMemory(memory.strFile, platform), memory.strFile);
                   },
                   [&](const Quit&) { post(WindowEvent::Close()); },
                   [&](const Kill&) {
                       std::fflush(nullptr);
                       std::_Exit(0);
                   },
                   [](const auto&) {},
               },
               command.action);
}

// The commands of the script file, all read before any runs; none, after reports, when the file
// cannot be read or has a bad line.
std::optional<std::vector<Command>> ReadScriptFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<Command> commands;
    int badLines = 0;
    if (file) {
        badLines = ParseScript(file, path, std::cerr, [&](Command command) { commands.push_back(std::move(command)); });
    }
    if (!file.is_open() || file.bad()) {
        fmt::print(stderr, "{}: cannot be read\n", path);
        return std::nullopt;
    }
    if (badLines > 0) return std::nullopt;
    return commands;
}

// The script's commands, or standard input's when there is none: each line of standard input runs
// as soon as it arrives, so that a program can read a dump before it chooses its next click.
void RunCommands(const std::optional<std::vector<Command>>& commands, Session& session) {
    if (!commands) {
        ParseScript(std::cin, "-", std::cerr, [&](const Command& command) { Run(command, session); });
        return;
    }
    for (const Command& command : *commands) Run(command, session);
}

// The script from the launch windows on: Play Game opens the game window, as on the desktop.
int RunLaunch(platform::Platform& platform, const std::optional<std::vector<Command>>& commands) {
    GameWindowSession game;
    Session session{platform};
    try {
        dialogs::Launch launch([&] {
            StartGameWindow(platform, game, true, &session.ptrLaunch->ProgressBar());
            session.ptrWindow = game.window.get();
        });
        session.ptrLaunch = &launch;
        launch.Load();
        RunCommands(commands, session);
        if (session.ptrWindow == nullptr) return 0;
        Run(Command{0, Quit{}}, session);
        ShutdownGame();
    } catch (const GameEnded& ended) {
        return ended.nExitCode;
    }
}

}  // namespace

int RunHeadless(platform::Platform& platform, const std::string& scriptPath, bool launch) {
    // A reader of the dumps that goes away makes writing to standard output fail, not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    const bool fromStandardInput = scriptPath == "-";
    std::optional<std::vector<Command>> commands;
    if (!fromStandardInput) {
        commands = ReadScriptFile(scriptPath);
        if (!commands) return 2;
    }
    if (launch) return RunLaunch(platform, commands);
    ReadSettings();
    WriteSettings();
    ApplySafeGameModeDifficulty();
    return RunGameInWindow(platform, {}, [&](platform::GameWindow& window) {
        Session session{platform, &window};
        RunCommands(commands, session);
        Run(Command{0, Quit{}}, session);
    });
}

}  // namespace tovrik
