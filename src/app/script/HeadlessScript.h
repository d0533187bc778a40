// The headless script: the commands that drive the game without a screen, on virtual time, one a
// line ("#" starts a comment), as authors and test programs write them. The verbs, in the README's
// words:
//   wait MS              advance the virtual clock, firing every timer that falls due, in time order
//                        (at most a day, 86400000 ms, at once)
//   move X Y             a mouse move at game pixel (X, Y)
//   click X Y [right]    a mouse button press there
//   key escape, key C    a key press: Escape, or the character C
//   key f2|f3|f5         the author's keys
//   focus off|on         the program goes to the background, or comes back
//   send MESSAGE         MESSAGE to the game logic layer, with no sender
//   screenshot FILE.png  the frame last shown, as a PNG picture
//   dump FILE            the object trees of the current, tools and cursors screens, one object a line
//                        (name, type, state, x, y, width, height, visible or hidden, on or off);
//                        then "# not saved: ..." for each thing the parent was told the game could
//                        not save; "dump -" writes them to standard output, ended by a line holding
//                        only "."
//   memory FILE          appends "<virtual ms> <current screen> <resident KB>" to FILE
//   quit                 closes the game window: the game shuts down as usual
//   kill                 ends the process at once, without the shutdown
// With the launch windows, on the topmost one shown:
//   press INDEX          presses its picture button INDEX
//   choose NAME          chooses its option button NAME (optEasy, optSafe, ...)
//   hover INDEX          the pointer over its picture button INDEX; -1 over the background
//   close                the desktop closes it
//   windows FILE         every launch window, one a line (name, shown or hidden, enabled or disabled,
//                        x, y, width, height), each followed by its controls' state; then the
//                        "# not saved: ..." lines as in the dump
//   click X Y, move X Y, screenshot FILE.png   until the game window opens, in that window's pixels
//   choosefile PATH      answers the next file chooser with PATH; "choosefile -" cancels it
// The parser knows the words only; what a command does is the headless driver's.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovrik::script {

// The longest wait: a day of virtual time, already minutes of the processor's time.
inline constexpr int32_t kLongestWaitMs = 24 * 60 * 60 * 1000;

// One command of the script: each verb carries the fields it means.
struct Wait {
    int32_t nMilliseconds = 0;
    bool operator==(const Wait&) const = default;
};
struct Move {
    int nX = 0, nY = 0;
    bool operator==(const Move&) const = default;
};
struct Click {
    int nX = 0, nY = 0;
    bool bRight = false;
    bool operator==(const Click&) const = default;
};
// A character, or a platform key code (kKeyEscape, kKeyF2, ...).
struct Key {
    int nKeyCode = 0;
    bool operator==(const Key&) const = default;
};
struct Focus {
    bool bActive = false;
    bool operator==(const Focus&) const = default;
};
struct Send {
    std::string strMessage;
    bool operator==(const Send&) const = default;
};
// Commands that carry one thing alike; each verb is a type of its own.
template <typename Verb>
struct FileCommand {
    std::string strFile;
    bool operator==(const FileCommand&) const = default;
};
template <typename Verb>
struct IndexCommand {
    int nIndex = 0;
    bool operator==(const IndexCommand&) const = default;
};
template <typename Verb>
struct BareCommand {
    bool operator==(const BareCommand&) const = default;
};

using Screenshot = FileCommand<struct ScreenshotVerb>;
// strFile "-" is standard output.
using Dump = FileCommand<struct DumpVerb>;
using Memory = FileCommand<struct MemoryVerb>;
using Quit = BareCommand<struct QuitVerb>;
using Kill = BareCommand<struct KillVerb>;
// On the topmost launch window.
using Press = IndexCommand<struct PressVerb>;
struct Choose {
    std::string strOption;
    bool operator==(const Choose&) const = default;
};
using Hover = IndexCommand<struct HoverVerb>;
using Close = BareCommand<struct CloseVerb>;
using Windows = FileCommand<struct WindowsVerb>;
// The answer of the next file chooser: a path, or none ("-") for Cancel.
struct ChooseFile {
    std::optional<std::string> strPath;
    bool operator==(const ChooseFile&) const = default;
};
using Action = std::variant<Wait, Move, Click, Key, Focus, Send, Screenshot, Dump, Memory, Quit, Kill, Press, Choose,
                            Hover, Close, Windows, ChooseFile>;

struct Command {
    int nLine = 0;  // 1-based, in the script's own text
    Action action;
};

// Parses the script from in, line by line, as its lines arrive: each command goes to onCommand as
// soon as its line is read (so a reader of standard input runs it before the next line comes); a
// bad line is reported to reports as "SOURCE:LINE: what" and skipped. Lines end at LF, a CR before
// it belongs to the line end. Gives the number of bad lines.
int ParseScript(std::istream& in, std::string_view source, std::ostream& reports,
                const std::function<void(Command command)>& onCommand);

// The verbs the parser knows, in the order of its table.
std::vector<std::string_view> ScriptVerbs();

}  // namespace tovrik::script
