#include "app/HeadlessDriver.h"

#include "core/GameEnded.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "core/TextStream.h"
#include "logic/GameLifecycle.h"
#include "logic/GameLogicLayer.h"
#include "logic/GameWindowEvents.h"
#include "objects/GameObject.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace tovrik {
namespace {

enum class Verb { Wait, Move, Click, Key, Focus, Send, Screenshot, Dump, Quit, Kill };

struct Command {
    Verb verb = Verb::Quit;
    int nLine = 0;
    int nX = 0;
    int nY = 0;
    bool bRight = false;
    std::string strText;
};

struct VerbEntry {
    std::string_view name;
    Verb verb;
};
constexpr VerbEntry kVerbs[] = {
    {"wait", Verb::Wait},   {"move", Verb::Move},         {"click", Verb::Click}, {"key", Verb::Key},
    {"focus", Verb::Focus}, {"send", Verb::Send},         {"screenshot", Verb::Screenshot},
    {"dump", Verb::Dump},   {"quit", Verb::Quit},         {"kill", Verb::Kill},
};

// The command on one script line, or the reason it is not one.
std::optional<Command> ParseLine(const std::vector<std::string>& words, int line, std::string& why) {
    const VerbEntry* entry = nullptr;
    for (const VerbEntry& candidate : kVerbs) {
        if (EqualsNoCase(candidate.name, words[0])) entry = &candidate;
    }
    if (entry == nullptr) {
        why = fmt::format("'{}' is no command", words[0]);
        return std::nullopt;
    }
    Command command;
    command.verb = entry->verb;
    command.nLine = line;
    const auto number = [&](size_t i, int& out) {
        const std::optional<int32_t> value = i < words.size() ? TextToInt32(words[i]) : std::nullopt;
        if (value) out = *value;
        return value.has_value();
    };
    const auto rest = [&](size_t from) {
        std::string text;
        for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
        return text;
    };
    switch (command.verb) {
        case Verb::Wait:
            if (words.size() == 2 && number(1, command.nX) && command.nX >= 0) return command;
            why = "wait takes a number of milliseconds";
            return std::nullopt;
        case Verb::Move:
        case Verb::Click:
            command.bRight = command.verb == Verb::Click && words.size() == 4 && EqualsNoCase(words[3], "right");
            if (number(1, command.nX) && number(2, command.nY) && (words.size() == 3 || command.bRight)) return command;
            why = fmt::format("{} takes X Y{}", words[0], command.verb == Verb::Click ? " [right]" : "");
            return std::nullopt;
        case Verb::Key:
            if (words.size() == 2 && EqualsNoCase(words[1], "escape")) {
                command.nX = 27;
                return command;
            }
            if (words.size() == 2 && words[1].size() == 1) {
                command.nX = static_cast<unsigned char>(words[1][0]);
                return command;
            }
            why = "key takes escape or one character";
            return std::nullopt;
        case Verb::Focus:
            if (words.size() == 2 && (EqualsNoCase(words[1], "on") || EqualsNoCase(words[1], "off"))) {
                command.nX = EqualsNoCase(words[1], "on") ? 1 : 0;
                return command;
            }
            why = "focus takes on or off";
            return std::nullopt;
        case Verb::Send:
        case Verb::Screenshot:
        case Verb::Dump:
            command.strText = rest(1);
            if (!command.strText.empty()) return command;
            why = fmt::format("{} takes {}", words[0], command.verb == Verb::Send ? "a message" : "a file");
            return std::nullopt;
        case Verb::Quit:
        case Verb::Kill:
            if (words.size() == 1) return command;
            why = fmt::format("{} takes nothing", words[0]);
            return std::nullopt;
    }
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

bool Dump(const std::string& path) {
    const std::shared_ptr<GameLogicLayer> layer = Globals().g_ptrGameLogicLayer;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    if (layer) {
        for (const auto& screen : {layer->CurrentScreen(), layer->ToolsScreen(), layer->CursorsScreen()}) {
            if (screen) DumpTree(out, *screen, 0);
        }
    }
    return std::fclose(out) == 0;
}

// Runs one command. Window events go through the window, as the desktop delivers them.
void Run(const Command& command, platform::Platform& platform, platform::GameWindow& window) {
    using platform::WindowEvent;
    switch (command.verb) {
        case Verb::Wait:
            platform::AdvanceVirtualTime(*platform.virtualClock, *platform.timers, command.nX);
            return;
        case Verb::Move:
            platform.windows->Post(window, WindowEvent::MouseMove(command.nX, command.nY));
            break;
        case Verb::Click:
            platform.windows->Post(window, WindowEvent::MouseDown(command.nX, command.nY,
                                                                 command.bRight ? platform::MouseButton::Right
                                                                                : platform::MouseButton::Left));
            break;
        case Verb::Key:
            platform.windows->Post(window, WindowEvent::KeyPress(command.nX));
            break;
        case Verb::Focus:
            platform.windows->Post(window, WindowEvent::Activate(command.nX != 0));
            break;
        case Verb::Send:
            if (const auto layer = Globals().g_ptrGameLogicLayer) layer->HandleMessage(command.strText);
            return;
        case Verb::Screenshot:
            if (!window.Graphics().SavePresentedFrame(command.strText)) {
                fmt::print(stderr, "line {}: {} cannot be written\n", command.nLine, command.strText);
            }
            return;
        case Verb::Dump:
            if (!Dump(command.strText)) fmt::print(stderr, "line {}: {} cannot be written\n", command.nLine, command.strText);
            return;
        case Verb::Quit:
            platform.windows->Post(window, WindowEvent::Close());
            break;
        case Verb::Kill:
            std::fflush(nullptr);
            std::_Exit(0);
    }
    platform.windows->DispatchPending();
}

}  // namespace

int RunHeadless(platform::Platform& platform, const std::string& scriptPath) {
    const std::optional<std::vector<Command>> commands = ReadScript(scriptPath);
    if (!commands) return 2;
    ReadSettings();
    WriteSettings();
    const std::unique_ptr<platform::GameWindow> window = platform.windows->CreateGameWindow({});
    if (!window) return 1;
    GameWindowEvents events;
    window->SetListener(&events);
    window->Show();
    try {
        InitializeGame(window.get(), 0);
        for (const Command& command : *commands) Run(command, platform, *window);
        Command quit;
        quit.verb = Verb::Quit;
        Run(quit, platform, *window);
        ShutdownGame();
    } catch (const GameEnded& ended) {
        window->SetListener(nullptr);
        return ended.nExitCode;
    }
}

}  // namespace tovrik
