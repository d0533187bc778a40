#include "scripting/Command.h"
#include "scripting/ScriptState.h"

#include "CapturedReports.h"
#include "FakeScriptObject.h"
#include "core/Text.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

using testing::Lines;

// One line per tree: kind, "(text)" when there is text, "[children]" when there are children.
std::string Render(const Command& node) {
    std::string out = node.Kind();
    if (!node.Text().empty()) out += "(" + node.Text() + ")";
    if (node.Children().empty()) return out;
    out += "[";
    for (size_t i = 0; i < node.Children().size(); ++i) {
        if (i > 0) out += " ";
        out += Render(node.Children()[i]);
    }
    return out + "]";
}

TEST(ScriptParser, PrintingAParsedScriptGivesBackItsLines) {
    const char* scripts[] = {
        "runstate clicked",
        "begin|if action = handmouseclick|runstate clicked|elseif action = *mouseover|runstate highlight|else|"
        "change default|endif|end",
        "BEGIN|mtp cs_room1|runsound ding|End",
        "if action = a|mtp x|Elseif action = b|mtp y|elseif action = c|endif",
        "begin|if action = a|if action = b|change x|else|change y|endif|mtp z|endif|begin|runsound s|end|end",
        "if  action  =  spaced*|Runstate s|endif",
        "begin|If x|showtype_patient|end",
    };
    for (const char* joined : scripts) {
        const std::vector<std::string> source = Lines(joined);
        ScriptState script("s");
        script.Parse(source);
        std::vector<std::string> printed;
        script.PrintScript(printed);
        ASSERT_EQ(printed.size(), source.size()) << joined;
        for (size_t i = 0; i < source.size(); ++i) {
            EXPECT_TRUE(EqualsNoCase(printed[i], source[i]))
                << joined << ": line " << i + 1 << " printed as " << printed[i];
        }
    }
}

struct ParseCase {
    const char* lines;
    const char* tree;
    size_t lastLine;  // where Parse leaves pos
};

TEST(ScriptParser, KeepsTheLanguagesLooseKeywordRules) {
    const ParseCase cases[] = {
        // Lines after the first statement are ignored.
        {"mtp x|mtp y", "action(mtp x)", 1},
        // "If" is an action; "begin" in any case opens a block.
        {"If action = a|x|endif", "action(If action = a)", 1},
        {"BeGiN|x|END", "begin[action(x)]", 3},
        // A block's first statement is always parsed, even an "end" line.
        {"begin|end|x|end|y", "begin[action(end) action(x)]", 4},
        // "end" anywhere in a later line ends the block.
        {"begin|a|sendoff|b|end", "begin[action(a)]", 3},
        // "if" inside a statement is no keyword; only branch headers look for it.
        {"begin|a|sniff x|end", "begin[action(a) action(sniff x)]", 4},
        {"gift x", "action(gift x)", 1},
        // The if condition keeps the space after "if"; a bare else has no condition.
        {"if action = a|x|else|y|endif", "if[boolif1( action = a)[action(x)] boolelse1[action(y)]]", 5},
        {"if action = a|x|ELSEIF action = b|y|Else trailing|z|EndIf",
         "if[boolif1( action = a)[action(x)] boolelseif1( action = b)[action(y)] boolelse1( trailing)[action(z)]]", 7},
        // An action with "else" in it ends the branch and heads an else branch.
        {"if action = a|x elsewhere|y|endif", "if[boolif1( action = a) boolelse1(x where)[action(y)]]", 4},
        // The header's kind comes from what it contains, the "if" line included.
        {"if action = elsewhere|x|endif", "if[boolelse1(if action = where)[action(x)]]", 3},
        // An "if" line containing "end" is a conditional without branches.
        {"if action = sendoff|x|endif", "if", 1},
        // The inner endif ends only the inner conditional.
        {"if action = a|if action = b|x|endif|y|endif",
         "if[boolif1( action = a)[if[boolif1( action = b)[action(x)]] action(y)]]", 6},
        {"begin|begin|x|end|y|end", "begin[begin[action(x)] action(y)]", 6},
        // Lines that run out end every open construct at the last line.
        {"begin", "begin", 1},
        {"begin|x", "begin[action(x)]", 2},
        {"if action = a", "if[boolif1( action = a)]", 1},
        {"if action = a|x|else", "if[boolif1( action = a)[action(x)] boolelse1]", 3},
        {"begin|if a = b|begin|x", "begin[if[boolif1( a = b)[begin[action(x)]]]]", 4},
        {"", "", 1},
    };
    for (const ParseCase& c : cases) {
        const std::vector<std::string> source = Lines(c.lines);
        Command root;
        size_t pos = 1;
        std::string openBlock;
        root.Parse(source, pos, openBlock);
        EXPECT_EQ(Render(root), c.tree) << c.lines;
        EXPECT_EQ(pos, c.lastLine) << c.lines;
        EXPECT_EQ(openBlock, "") << c.lines;
    }
}

TEST(ScriptParser, NestingTooDeepIsCutWithAReport) {
    testing::CapturedReports captured;
    std::vector<std::string> source(5000, "begin");
    source.push_back("end");
    ScriptState script("deep");
    script.Parse(source);

    ASSERT_EQ(captured.Reports().size(), 1u);
    EXPECT_EQ(captured.Reports()[0],
              "script deep:101: statements nested deeper than 100 levels; the rest of the script is ignored");
    const Command* node = script.RootCommand();
    int depth = 0;
    while (node->Kind() == Command::kBegin) {
        ASSERT_EQ(node->Children().size(), 1u);
        node = &node->Children()[0];
        ++depth;
    }
    EXPECT_EQ(depth, Command::kMaxNesting);
    EXPECT_EQ(node->Kind(), Command::kAction);
}

}  // namespace
}  // namespace tovrik
