// Random scripts made of the language's keywords and a few words: the parser and the interpreter
// must always return, stay within the lines, and leave the trees as they were.
#include "scripting/Command.h"
#include "scripting/Interpreter.h"
#include "scripting/ScriptState.h"

#include "CapturedReports.h"
#include "FakeScriptObject.h"

#include <gtest/gtest.h>

#include <random>

namespace tovrik {
namespace {

using testing::FakeScriptObject;

// Mixes keywords in several cases, words that only contain "if", "else" or "end", blank and
// space-only lines, and actions holding variables. "mtp runscript_s" sends the message that the
// handler below turns into a rerun of the script.
const char* const kVocabulary[] = {
    "begin", "BEGIN", "end", "End", "if action = a*", "if action = *b", "if action", "if", "If action = a",
    "elseif action = a", "elseif", "else", "Else x", "endif", "ENDIF", "elsewhere", "sendoff", "sniff",
    "mtp runscript_s", "mtp cs_<objectname>", "change <incrementstate>", "runsound <puzzlestate>",
    "runstate <currentrootstate>", "runsound", "showtype_patient", "subscript x", "", "   ", "if end", "x y z",
};
// Action names for RunStateScript, chosen to match or miss the "a*" and "*b" patterns; the empty
// name is included.
const char* const kActions[] = {"a", "ab", "b", "nothing", "", "xab"};

// The shapes the parser may build: branches only under conditionals, actions without children.
void ExpectWellFormed(const Command& node, bool underConditional, const std::string& context) {
    // Also requires if and begin nodes to carry no text. The root is checked as not under a
    // conditional.
    const std::string& kind = node.Kind();
    const bool isBranch = kind == Command::kBoolIf || kind == Command::kBoolElseIf || kind == Command::kBoolElse;
    EXPECT_EQ(isBranch, underConditional) << kind << " in " << context;
    if (kind == Command::kAction) {
        EXPECT_TRUE(node.Children().empty()) << context;
    }
    if (kind == Command::kIf || kind == Command::kBegin) {
        EXPECT_TRUE(node.Text().empty()) << context;
    }
    for (const Command& child : node.Children()) ExpectWellFormed(child, kind == Command::kIf, context);
}

// Each line ends with "|", so the failure context shows blank lines; an empty script gives "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "|";
    return joined;
}

TEST(ScriptFuzz, RandomScriptsParseAndRunWithinTheirLines) {
    testing::CapturedReports captured;
    // A fixed seed makes every round reproducible.
    std::mt19937 random(20240611);
    // Draws from 0 to count-1, so every caller passes a nonzero count; lines.size() is used only
    // when the script is non-empty.
    auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };

    size_t callsMade = 0;
    for (int round = 0; round < 4000; ++round) {
        // Between 0 and 15 lines, so empty scripts are fuzzed too.
        std::vector<std::string> lines(pick(16));
        for (std::string& line : lines) line = kVocabulary[pick(std::size(kVocabulary))];
        const std::string context = Joined(lines);

        Command root;
        size_t pos = 1;
        std::string openBlock;
        root.Parse(lines, pos, openBlock);
        ASSERT_GE(pos, 1u) << context;
        // pos must stay from 1 to the line count; an empty script leaves it at 1.
        ASSERT_LE(pos, std::max<size_t>(lines.size(), 1)) << context;
        EXPECT_EQ(openBlock, "") << context;
        if (!lines.empty()) ExpectWellFormed(root, false, context);

        FakeScriptObject object("object" + std::to_string(round));
        object.stateScript = "s";
        const std::shared_ptr<ScriptState> script = object.AddScript("s", lines);
        std::vector<std::string> before;
        script->PrintScript(before);
        // Each "runscript_s" reruns the script, and the rerun may send the message again. budget--
        // > 0 allows exactly 50 reruns, which ends that recursion.
        int budget = 50;  // messages that run the script again, per round
        object.onMessage = [&](std::string_view message) {
            if (message == "runscript_s" && budget-- > 0) RunNamedScript(object, "s");
        };
        // The script runs once as the state script with a random action, and one random line is
        // then interpreted on its own.
        RunStateScript(object, kActions[pick(std::size(kActions))]);
        Interpret(object, lines.empty() ? "" : lines[pick(lines.size())]);

        std::vector<std::string> after;
        script->PrintScript(after);
        // Running must not change the parsed tree, compared through the printed lines.
        ASSERT_EQ(after, before) << context;
        callsMade += object.calls.size();
    }
    // Over 4000 rounds this asks for more than one interpreter call per round on average.
    EXPECT_GT(callsMade, 4000u) << "the random scripts should reach the interpreter";
}

}  // namespace
}  // namespace tovrik
