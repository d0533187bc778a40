/*
 * Checks the headless script parser through ParseScript. Parse feeds it a string and gathers the
 * commands, the reports and the bad-line count, which the tests compare with expected values. One
 * test ties the parser to the documents: every usage shown in the README's part on the headless
 * game must appear word for word in the script header and expand, through LinesFor, into lines
 * that each parse to one command, and the README's verbs must equal ScriptVerbs. The other tests
 * pin each verb's fields, the wait limit, the reporting of bad lines and the command-by-command
 * reading of the input.
 */
#include "app/script/HeadlessScript.h"

#include "platform/WindowListener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tovrik::script {
namespace {

// What one ParseScript run yields: the commands handed on, all reports as one text, and the count
// it returned.
struct Parsed {
    std::vector<Command> commands;
    std::string reports;
    int badLines = 0;
};

// ParseScript puts source before each report's line number.
Parsed Parse(const std::string& text, std::string_view source = "play.txt") {
    std::istringstream in(text);
    std::ostringstream reports;
    Parsed parsed;
    parsed.badLines = ParseScript(in, source, reports, [&](Command command) { parsed.commands.push_back(std::move(command)); });
    parsed.reports = reports.str();
    return parsed;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// True for a non-empty word made only of the given letters.
bool IsWordOf(std::string_view word, std::string_view letters) {
    return !word.empty() && word.find_first_not_of(letters) == std::string_view::npos;
}

// A usage starts with a verb: a word of lower-case letters, alone or followed by a space.
bool IsUsage(std::string_view span) { return IsWordOf(span.substr(0, span.find(' ')), "abcdefghijklmnopqrstuvwxyz"); }

// The README's code spans, in its part on the headless game, that are usages: "click X Y [right]",
// "dump -", "quit", ...
std::vector<std::string> ReadmeUsages() {
    std::istringstream readme(ReadFile(TOVRIK_SOURCE_DIR "/README.md"));
    std::vector<std::string> usages;
    bool inPart = false, inCodeBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.find("the game also runs without a screen") != std::string::npos) inPart = true;
        // The part ends at the first "## " heading that contains "author".
        if (line.starts_with("## ") && line.find("author") != std::string::npos) inPart = false;
        // Fenced blocks are skipped; the toggle comes before the check, so the opening fence and
        // the lines inside are passed over.
        if (line.starts_with("```")) inCodeBlock = !inCodeBlock;
        if (!inPart || inCodeBlock) continue;
        // Each pass takes one backtick span and moves open past its closing backtick; an unmatched
        // backtick ends the line.
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            const std::string span = line.substr(open + 1, close - open - 1);
            if (IsUsage(span)) usages.push_back(span);
            open = close + 1;
        }
    }
    return usages;
}

// The script lines that a usage stands for: each placeholder takes a sample value, "a|b" each of
// its choices, "[word]" both without and with the word.
std::vector<std::string> LinesFor(const std::string& usage) {
    // Sample values for the placeholders the README uses. FILE.png needs its own entry, since the
    // lookup is by the whole word.
    static const std::map<std::string, std::string> kSamples = {
        {"MS", "250"}, {"X", "12"}, {"Y", "34"}, {"C", "q"}, {"MESSAGE", "cs_hall"}, {"FILE", "out.txt"},
        {"FILE.png", "a.png"}, {"INDEX", "3"}, {"NAME", "optEasy"}, {"PATH", "/tmp/photo.jpg"},
    };
    // Lines start from one empty line. Because each choice is added after a space, every line
    // comes out with a leading space, which the parser must accept.
    std::vector<std::string> lines = {""};
    std::istringstream words(usage);
    for (std::string word; words >> word;) {
        std::vector<std::string> choices;
        if (word.starts_with('[') && word.ends_with(']')) {
            // An optional word doubles the lines: once without it and once with it.
            choices = {"", word.substr(1, word.size() - 2)};
        } else if (kSamples.contains(word)) {
            choices = {kSamples.at(word)};
        } else if (IsWordOf(word.substr(0, word.find('.')), "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
            // An unknown upper-case placeholder fails the test and leaves no choices, so this
            // usage then yields no lines at all.
            ADD_FAILURE() << "no sample for the placeholder " << word << " of `" << usage << "`";
        } else {
            // Any other word is split at '|'; a plain verb gives a single choice.
            std::istringstream alternatives(word);
            for (std::string choice; std::getline(alternatives, choice, '|');) choices.push_back(choice);
        }
        std::vector<std::string> longer;
        for (const std::string& line : lines) {
            // Example: "click X Y [right]" ends as " click 12 34" and " click 12 34 right".
            for (const std::string& choice : choices) longer.push_back(choice.empty() ? line : line + " " + choice);
        }
        lines = std::move(longer);
    }
    return lines;
}

TEST(HeadlessScript, EveryVerbTheReadmeListsParsesAndTheHeaderListsItInTheSameWords) {
    const std::vector<std::string> usages = ReadmeUsages();
    // More than ten usages shows the part was found; a changed phrase or heading would leave the
    // list empty.
    ASSERT_GT(usages.size(), 10u) << "the README's part on the headless game was not found";
    const std::string header = ReadFile(TOVRIK_SOURCE_DIR "/src/app/script/HeadlessScript.h");
    std::set<std::string> readmeVerbs;
    for (const std::string& usage : usages) {
        readmeVerbs.insert(usage.substr(0, usage.find(' ')));
        // The header must hold each usage exactly as the README writes it.
        EXPECT_NE(header.find(usage), std::string::npos) << "the script header does not list `" << usage << "`";
        for (const std::string& line : LinesFor(usage)) {
            const Parsed parsed = Parse(line);
            EXPECT_EQ(parsed.commands.size(), 1u) << "`" << usage << "` as \"" << line << "\": " << parsed.reports;
        }
    }
    const std::vector<std::string_view> verbs = ScriptVerbs();
    // Every README verb must be known to the parser, and every parser verb must be shown in the
    // README.
    EXPECT_EQ(readmeVerbs, std::set<std::string>(verbs.begin(), verbs.end()))
        << "the README lists other verbs than the parser knows";
}

TEST(HeadlessScript, EachLineGivesItsVerbsFields) {
    // These cases check several rules. Verbs and words such as Right and Off are read without
    // regard to case. send joins its words with single spaces. screenshot and choosefile keep the
    // spaces in paths. A trailing # comment is dropped, and choosefile - means cancel.
    const std::pair<std::string, Action> cases[] = {
        {"wait 0", Wait{0}},
        {"MOVE -5 700", Move{-5, 700}},
        {"click 10 20", Click{10, 20, false}},
        {"click 10 20 Right", Click{10, 20, true}},
        {"key escape", Key{platform::kKeyEscape}},
        {"key F5", Key{platform::kKeyF5}},
        {"key E", Key{'E'}},
        {"focus Off", Focus{false}},
        {"send  toobj_enterbutton_runstate_ouch   now", Send{"toobj_enterbutton_runstate_ouch now"}},
        {"screenshot shots/a b.png", Screenshot{"shots/a b.png"}},
        {"dump -", Dump{"-"}},
        {"memory mem.txt # every ten seconds", Memory{"mem.txt"}},
        {"quit", Quit{}},
        {"kill", Kill{}},
        {"press 15", Press{15}},
        {"choose optSafe", Choose{"optSafe"}},
        {"hover -1", Hover{-1}},
        {"close", Close{}},
        {"windows w.txt", Windows{"w.txt"}},
        {"choosefile /photos/my face.jpg", ChooseFile{"/photos/my face.jpg"}},
        {"choosefile -", ChooseFile{std::nullopt}},
    };
    for (const auto& [line, action] : cases) {
        const Parsed parsed = Parse(line + "\n");
        ASSERT_EQ(parsed.commands.size(), 1u) << line << ": " << parsed.reports;
        EXPECT_TRUE(parsed.commands[0].action == action) << line;
    }
}

// A longer wait would keep the processor busy for ages of virtual time (2147483647 ms: about 33 minutes).
TEST(HeadlessScript, AWaitIsAtMostADayOfVirtualTime) {
    // 86400000 is the most a wait takes, so only the first line is kept and the next two are
    // reported with their numbers.
    const Parsed parsed = Parse("wait 86400000\nwait 86400001\nwait 2147483647\n", "s.txt");
    EXPECT_EQ(parsed.reports,
              "s.txt:2: wait takes at most 86400000 milliseconds (a day of virtual time)\n"
              "s.txt:3: wait takes at most 86400000 milliseconds (a day of virtual time)\n");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_TRUE(parsed.commands[0].action == Action{Wait{86400000}});
}

TEST(HeadlessScript, BadLinesAreReportedWithTheirNumbersAndTheRestIsParsed) {
    // Comment and blank lines still count toward line numbers but are not bad, CRLF endings are
    // read like LF, and the last line is parsed even without a newline.
    const Parsed parsed = Parse(
        "# a comment, then a blank line\r\n"
        "\r\n"
        "wait 100\r\n"
        "wait -1\n"
        "wait soon\n"
        "click 1\n"
        "click 1 2 left\n"
        "move 1 2 3\n"
        "key #\n"
        "focus maybe\n"
        "send\n"
        "dump   # a comment leaves no file\n"
        "quit now\n"
        "press first\n"
        "hover\n"
        "choose optEasy optHard\n"
        "choosefile\n"
        "fly away\n"
        "click 400 300",
        "-");
    EXPECT_EQ(parsed.reports,
              "-:4: wait takes a number of milliseconds\n"
              "-:5: wait takes a number of milliseconds\n"
              "-:6: click takes X Y [right]\n"
              "-:7: click takes X Y [right]\n"
              "-:8: move takes X Y\n"
              "-:9: key takes escape, f2, f3, f5 or one character\n"
              "-:10: focus takes on or off\n"
              "-:11: send takes a message\n"
              "-:12: dump takes a file\n"
              "-:13: quit takes nothing\n"
              "-:14: press takes a picture index\n"
              "-:15: hover takes a picture index\n"
              "-:16: choose takes an option name\n"
              "-:17: choosefile takes a path, or - to cancel\n"
              "-:18: 'fly' is no command\n");
    // Every reported line counts as bad, and the two good commands keep their own line numbers, 3
    // and 19.
    EXPECT_EQ(parsed.badLines, 15);
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].nLine, 3);
    EXPECT_TRUE(parsed.commands[0].action == Action(Wait{100}));
    EXPECT_EQ(parsed.commands[1].nLine, 19);
    EXPECT_TRUE(parsed.commands[1].action == Action(Click{400, 300}));
}

TEST(HeadlessScript, EachCommandIsHandedOnBeforeTheNextLineIsRead) {
    // Standard input: the reader runs a command (it may print a dump) before the next line comes.
    std::stringstream in(std::ios::in | std::ios::out);
    in << "wait 10\n";
    std::ostringstream reports;
    std::vector<int> seen;
    ParseScript(in, "-", reports, [&](Command command) {
        seen.push_back(command.nLine);
        if (seen.size() == 1) in << "fly\nquit\n";  // written only once the first line has run
    });
    // The second line is reported rather than handed on, so the callback sees only the first and
    // third.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(reports.str(), "-:2: 'fly' is no command\n");
}

}  // namespace
}  // namespace tovrik::script
