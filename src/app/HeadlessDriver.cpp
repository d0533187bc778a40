#include "app/HeadlessDriver.h"

#include "app/GameWindowStart.h"
#include "app/LaunchWindowsDump.h"
#include "core/GameEnded.h"

#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "core/TextStream.h"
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

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <variant>
#include <vector>

namespace tovrik {
namespace {

// One command of the script: each verb carries the fields it means.
struct Wait {
    int32_t nMilliseconds = 0;
};
struct Move {
    int nX = 0, nY = 0;
};
struct Click {
    int nX = 0, nY = 0;
    bool bRight = false;
};
struct Key {
    int nKeyCode = 0;
};
struct Focus {
    bool bActive = false;
};
struct Send {
    std::string strMessage;
};
struct Screenshot {
    std::string strFile;
};
struct Dump {
    std::string strFile;
};
struct Memory {
    std::string strFile;
};
struct Quit {};
struct Kill {};
// On the topmost launch window.
struct Press {
    int nIndex = 0;
};
struct Choose {
    std::string strOption;
};
struct Hover {
    int nIndex = 0;
};
struct Close {};
struct Windows {
    std::string strFile;
};
// The answer of the next file chooser: a path, or none ("-") for Cancel.
struct ChooseFile {
    std::optional<std::string> strPath;
};
using Action = std::variant<Wait, Move, Click, Key, Focus, Send, Screenshot, Dump, Memory, Quit, Kill, Press, Choose, Hover,
                            Close, Windows, ChooseFile>;

struct Command {
    int nLine = 0;
    Action action;
};

constexpr int kEscapeKey = 27;

// The words of a line after its verb, and the reason when they do not make that verb's command.
struct Arguments {
    const std::vector<std::string>& words;
    std::string& why;

    std::optional<int32_t> Number(size_t i) const { return i < words.size() ? TextToInt32(words[i]) : std::nullopt; }
    std::string Rest() const {
        std::string text;
        for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
        return text;
    }
    std::optional<Action> Fail(std::string reason) const {
        why = std::move(reason);
        return std::nullopt;
    }
};

std::optional<Action> ParseWait(const Arguments& args) {
    const std::optional<int32_t> ms = args.Number(1);
    if (args.words.size() == 2 && ms && *ms >= 0) return Wait{*ms};
    return args.Fail("wait takes a number of milliseconds");
}

std::optional<Action> ParseMove(const Arguments& args) {
    const std::optional<int32_t> x = args.Number(1), y = args.Number(2);
    if (x && y && args.words.size() == 3) return Move{*x, *y};
    return args.Fail(fmt::format("{} takes X Y", args.words[0]));
}

std::optional<Action> ParseClick(const Arguments& args) {
    const bool right = args.words.size() == 4 && EqualsNoCase(args.words[3], "right");
    const std::optional<int32_t> x = args.Number(1), y = args.Number(2);
    if (x && y && (args.words.size() == 3 || right)) return Click{*x, *y, right};
    return args.Fail(fmt::format("{} takes X Y [right]", args.words[0]));
}

std::optional<Action> ParseKey(const Arguments& args) {
    if (args.words.size() == 2 && EqualsNoCase(args.words[1], "escape")) return Key{kEscapeKey};
    if (args.words.size() == 2) {
        for (const auto& [name, code] : {std::pair{"f2", platform::kKeyF2}, std::pair{"f3", platform::kKeyF3},
                                         std::pair{"f5", platform::kKeyF5}}) {
            if (EqualsNoCase(args.words[1], name)) return Key{code};
        }
    }
    if (args.words.size() == 2 && args.words[1].size() == 1) return Key{static_cast<unsigned char>(args.words[1][0])};
    return args.Fail("key takes escape, f2, f3, f5 or one character");
}

std::optional<Action> ParseFocus(const Arguments& args) {
    if (args.words.size() == 2 && (EqualsNoCase(args.words[1], "on") || EqualsNoCase(args.words[1], "off"))) {
        return Focus{EqualsNoCase(args.words[1], "on")};
    }
    return args.Fail("focus takes on or off");
}

template <typename Text>
std::optional<Action> ParseText(const Arguments& args, std::string_view what) {
    std::string text = args.Rest();
    if (!text.empty()) return Text{std::move(text)};
    return args.Fail(fmt::format("{} takes {}", args.words[0], what));
}

template <typename Bare>
std::optional<Action> ParseBare(const Arguments& args) {
    if (args.words.size() == 1) return Bare{};
    return args.Fail(fmt::format("{} takes nothing", args.words[0]));
}

template <typename Indexed>
std::optional<Action> ParseIndex(const Arguments& args) {
    const std::optional<int32_t> index = args.Number(1);
    if (args.words.size() == 2 && index) return Indexed{*index};
    return args.Fail(fmt::format("{} takes a picture index", args.words[0]));
}

std::optional<Action> ParseChoose(const Arguments& args) {
    if (args.words.size() == 2) return Choose{args.words[1]};
    return args.Fail("choose takes an option name");
}

std::optional<Action> ParseChooseFile(const Arguments& args) {
    const std::string path = args.Rest();
    if (path.empty()) return args.Fail("choosefile takes a path, or - to cancel");
    return ChooseFile{path == "-" ? std::nullopt : std::optional<std::string>(path)};
}

struct VerbEntry {
    std::string_view name;
    std::optional<Action> (*parse)(const Arguments& args);
};
constexpr VerbEntry kVerbs[] = {
    {"wait", ParseWait},
    {"move", ParseMove},
    {"click", ParseClick},
    {"key", ParseKey},
    {"focus", ParseFocus},
    {"send", [](const Arguments& args) { return ParseText<Send>(args, "a message"); }},
    {"screenshot", [](const Arguments& args) { return ParseText<Screenshot>(args, "a file"); }},
    {"dump", [](const Arguments& args) { return ParseText<Dump>(args, "a file"); }},
    {"memory", [](const Arguments& args) { return ParseText<Memory>(args, "a file"); }},
    {"quit", ParseBare<Quit>},
    {"kill", ParseBare<Kill>},
    {"press", ParseIndex<Press>},
    {"choose", ParseChoose},
    {"hover", ParseIndex<Hover>},
    {"close", ParseBare<Close>},
    {"windows", [](const Arguments& args) { return ParseText<Windows>(args, "a file"); }},
    {"choosefile", ParseChooseFile},
};

// The command on one script line, or the reason it is not one.
std::optional<Command> ParseLine(const std::vector<std::string>& words, int line, std::string& why) {
    for (const VerbEntry& entry : kVerbs) {
        if (!EqualsNoCase(entry.name, words[0])) continue;
        std::optional<Action> action = entry.parse(Arguments{words, why});
        if (!action) return std::nullopt;
        return Command{line, std::move(*action)};
    }
    why = fmt::format("'{}' is no command", words[0]);
    return std::nullopt;
}

// Every command of the script; none, after reports, when a line is bad.
std::optional<std::vector<Command>> ReadScript(const std::string& path) {
    const std::unique_ptr<TextStream> file = TextStream::Open(path, IOMode::ForReading, path);
    if (!file) {
        fmt::print(stderr, "{}: cannot be read\n", path);
        return std::nullopt;
    }
    std::vector<Command> commands;
    bool good = true;
    std::string line;
    while (file->TryReadLine(line)) {
        const std::vector<std::string> words = SplitNonEmpty(SF_splitLeft(line, "#"), " ");
        if (words.empty()) continue;
        std::string why;
        if (std::optional<Command> command = ParseLine(words, file->Line(), why)) {
            commands.push_back(std::move(*command));
        } else {
            fmt::print(stderr, "{}:{}: {}\n", path, file->Line(), why);
            good = false;
        }
    }
    if (!good) return std::nullopt;
    return commands;
}

void DumpTree(std::FILE* out, const GameObject& object, int depth) {
    fmt::print(out, "{:{}}{} {} {} {} {} {} {} {} {}\n", "", depth * 2, object.ObjectName, object.ObjectType,
               object.CurrentState().empty() ? "-" : object.CurrentState(), object.xpos, object.ypos, object.width,
               object.height, object.Visible ? "visible" : "hidden", object.ObjectOn ? "on" : "off");
    for (const auto& child : object.Children) DumpTree(out, *child.value, depth + 1);
}

void DumpScreens(std::FILE* out) {
    const std::shared_ptr<GameLogicLayer> layer = Globals().g_ptrGameLogicLayer;
    if (!layer) return;
    for (const auto& screen : {layer->CurrentScreen(), layer->ToolsScreen(), layer->CursorsScreen()}) {
        if (screen) DumpTree(out, *screen, 0);
    }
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
                   [&](const Dump& dump) { reportUnwritten(DumpScreens(dump.strFile), dump.strFile); },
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

// Commands from standard input, each run as soon as its line arrives, so that a program can read a
// dump before it chooses its next click. A bad line is reported with its number and skipped.
void RunStandardInput(Session& session) {
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = SplitNonEmpty(SF_splitLeft(line, "#"), " ");
        if (words.empty()) continue;
        std::string why;
        if (const std::optional<Command> command = ParseLine(words, number, why)) {
            Run(*command, session);
        } else {
            fmt::print(stderr, "-:{}: {}\n", number, why);
        }
    }
}

// The script's commands, or standard input's when there is no script.
void RunCommands(const std::optional<std::vector<Command>>& commands, Session& session) {
    if (!commands) {
        RunStandardInput(session);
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
    const bool fromStandardInput = scriptPath == "-";
    std::optional<std::vector<Command>> commands;
    if (!fromStandardInput) {
        commands = ReadScript(scriptPath);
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
