/*
 * Turns the headless script's text into Command values, one line at a time, handing each to a
 * callback as soon as it is parsed. ParseScript strips the line end and comment, splits the line
 * into words, and matches the first word case-insensitively against the kVerbs table. Each verb's
 * parser checks the word count and argument forms through Arguments; on failure it records a
 * reason, which ParseScript reports with the source and line number, and then goes on to the next
 * line. The table holds one entry per Action alternative, and its order is also what ScriptVerbs
 * returns.
 */
#include "app/script/HeadlessScript.h"

#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "platform/WindowListener.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>
#include <utility>

namespace tovrik::script {
namespace {

// The words of a line after its verb, and the reason when they do not make that verb's command.
struct Arguments {
    // Both members refer to the caller's objects: the words of the line and the reason string that
    // Fail fills in.
    const std::vector<std::string>& words;
    std::string& why;

    // Gives none both past the last word and when the word is not a number.
    std::optional<int32_t> Number(size_t i) const { return i < words.size() ? TextToInt32(words[i]) : std::nullopt; }
    // Joins every word after the verb with single spaces, so runs of spaces collapse: "send  a
    // b" gives "a b".
    std::string Rest() const { return JoinWords(words, 1, " "); }
    std::optional<Action> Fail(std::string reason) const {
        why = std::move(reason);
        return std::nullopt;
    }
};

std::optional<Action> ParseWait(const Arguments& args) {
    const std::optional<int32_t> ms = args.Number(1);
    // Needs exactly one non-negative number; "wait 86400001" fails on the limit below instead.
    if (args.words.size() != 2 || !ms || *ms < 0) return args.Fail("wait takes a number of milliseconds");
    if (*ms > kLongestWaitMs) {
        return args.Fail(fmt::format("wait takes at most {} milliseconds (a day of virtual time)", kLongestWaitMs));
    }
    return Wait{*ms};
}

std::optional<Action> ParseMove(const Arguments& args) {
    const std::optional<int32_t> x = args.Number(1), y = args.Number(2);
    if (x && y && args.words.size() == 3) return Move{*x, *y};
    return args.Fail(fmt::format("{} takes X Y", args.words[0]));
}

std::optional<Action> ParseClick(const Arguments& args) {
    // Case-insensitive, so "RIGHT" also works, while "click 10 20 left" fails because a fourth
    // word other than right is not accepted.
    const bool right = args.words.size() == 4 && EqualsNoCase(args.words[3], "right");
    const std::optional<int32_t> x = args.Number(1), y = args.Number(2);
    if (x && y && (args.words.size() == 3 || right)) return Click{*x, *y, right};
    return args.Fail(fmt::format("{} takes X Y [right]", args.words[0]));
}

std::optional<Action> ParseKey(const Arguments& args) {
    constexpr std::pair<std::string_view, int> kNamedKeys[] = {
        {"escape", platform::kKeyEscape}, {"f2", platform::kKeyF2}, {"f3", platform::kKeyF3}, {"f5", platform::kKeyF5}};
    if (args.words.size() == 2) {
        for (const auto& [name, code] : kNamedKeys) {
            // Named keys are tried first, so "key f2" is the F2 key and not a character.
            if (EqualsNoCase(args.words[1], name)) return Key{code};
        }
        // The cast through unsigned char keeps bytes above 127 positive: "key e" gives the code of
        // 'e'.
        if (args.words[1].size() == 1) return Key{static_cast<unsigned char>(args.words[1][0])};
    }
    return args.Fail("key takes escape, f2, f3, f5 or one character");
}

std::optional<Action> ParseFocus(const Arguments& args) {
    if (args.words.size() == 2 && (EqualsNoCase(args.words[1], "on") || EqualsNoCase(args.words[1], "off"))) {
        return Focus{EqualsNoCase(args.words[1], "on")};
    }
    return args.Fail("focus takes on or off");
}

// A verb followed by free text: a message or a file name, its words joined by single spaces.
template <typename Text>
std::optional<Action> ParseText(const Arguments& args, std::string_view what) {
    std::string text = args.Rest();
    // Empty only when no word follows the verb.
    if (!text.empty()) return Text{std::move(text)};
    return args.Fail(fmt::format("{} takes {}", args.words[0], what));
}

template <typename Bare>
std::optional<Action> ParseBare(const Arguments& args) {
    // Any extra word fails, so "quit now" is rejected.
    if (args.words.size() == 1) return Bare{};
    return args.Fail(fmt::format("{} takes nothing", args.words[0]));
}

template <typename Indexed>
std::optional<Action> ParseIndex(const Arguments& args) {
    const std::optional<int32_t> index = args.Number(1);
    // Negative indexes pass the parser; hover uses -1 for the background.
    if (args.words.size() == 2 && index) return Indexed{*index};
    return args.Fail(fmt::format("{} takes a picture index", args.words[0]));
}

std::optional<Action> ParseChoose(const Arguments& args) {
    // The option name must be a single word.
    if (args.words.size() == 2) return Choose{args.words[1]};
    return args.Fail("choose takes an option name");
}

std::optional<Action> ParseChooseFile(const Arguments& args) {
    const std::string path = args.Rest();
    if (path.empty()) return args.Fail("choosefile takes a path, or - to cancel");
    // A lone "-" means cancel and becomes none; any other text, spaces collapsed as in Rest, is
    // the path.
    return ChooseFile{path == "-" ? std::nullopt : std::optional<std::string>(path)};
}

struct VerbEntry {
    std::string_view name;
    std::optional<Action> (*parse)(const Arguments& args);
};
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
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
// Only the counts are compared: adding an Action alternative without a verb, or a verb without
// one, fails to compile.
static_assert(std::size(kVerbs) == std::variant_size_v<Action>, "every command has its verb");

// The action on a line of words (a verb and its arguments), or the reason it is none.
std::optional<Action> ParseWords(const std::vector<std::string>& words, std::string& why) {
    for (const VerbEntry& entry : kVerbs) {
        // The first entry matching case-insensitively wins. The caller guarantees at least one
        // word.
        if (EqualsNoCase(entry.name, words[0])) return entry.parse(Arguments{words, why});
    }
    why = fmt::format("'{}' is no command", words[0]);
    return std::nullopt;
}

}  // namespace

int ParseScript(std::istream& in, std::string_view source, std::ostream& reports,
                const std::function<void(Command command)>& onCommand) {
    int badLines = 0;
    std::string line;
    // Every line is counted, blank and comment ones included, so reported numbers match the
    // script's own text.
    for (int number = 1; std::getline(in, line); ++number) {
        // Removes the CR of a CRLF line end so it is not part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the text before '#' is split, so a comment or blank line gives no words and is
        // skipped.
        const std::vector<std::string> words = SplitNonEmpty(SF_splitLeft(line, "#"), " ");
        if (words.empty()) continue;
        std::string why;
        if (std::optional<Action> action = ParseWords(words, why)) {
            onCommand(Command{number, std::move(*action)});
        } else {
            // Flushed at once so that, when the script comes from standard input, the report
            // appears before the next line is read.
            reports << fmt::format("{}:{}: {}\n", source, number, why) << std::flush;
            ++badLines;
        }
    }
    return badLines;
}

std::vector<std::string_view> ScriptVerbs() {
    std::vector<std::string_view> verbs;
    for (const VerbEntry& entry : kVerbs) verbs.push_back(entry.name);
    return verbs;
}

}  // namespace tovrik::script
