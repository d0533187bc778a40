// Parsing, printing and running of script nodes.
//
// The keyword tests, as scripts rely on them:
// - a statement is a block when its first word is "begin" (any case), a conditional when its first
//   word is exactly "if" ("If" is an action line), and an action line otherwise;
// - a block ends at the first line after a statement that contains "end" anywhere; its first
//   statement is always parsed, whatever it holds;
// - a branch ends before a line that contains "endif", "elseif" or "else" anywhere; that line is the
//   next branch header, unless it contains "end", which ends the conditional;
// - a branch header is an "elseif", else an "else", else an "if" branch by what it contains; its
//   condition is the header without the first occurrence of that keyword.
// The open-block text carries a branch marker from the conditional that chose the branch kind to
// the branch's own Parse.
#include "scripting/Command.h"

#include "core/Diagnostics.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "scripting/Condition.h"
#include "scripting/Interpreter.h"

#include <array>

namespace tovrik {
namespace {

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

struct BranchForm {
    std::string_view kind;     // the node kind, also the open-block marker
    std::string_view keyword;  // the header keyword
};
constexpr BranchForm kIfBranch{Command::kBoolIf, "if"};
constexpr BranchForm kElseIfBranch{Command::kBoolElseIf, "elseif"};
constexpr BranchForm kElseBranch{Command::kBoolElse, "else"};

// The order in which a header line is classified.
constexpr std::array kHeaderPrecedence{kElseIfBranch, kElseBranch, kIfBranch};
// The order in which the open-block text is searched for a marker.
constexpr std::array kMarkerOrder{kIfBranch, kElseIfBranch, kElseBranch};

const BranchForm* HeaderForm(std::string_view line) {
    for (const BranchForm& form : kHeaderPrecedence) {
        if (ContainsNoCase(line, form.keyword)) return &form;
    }
    return nullptr;
}

const BranchForm* MarkerForm(std::string_view openBlock) {
    for (const BranchForm& form : kMarkerOrder) {
        if (ContainsNoCase(openBlock, form.kind)) return &form;
    }
    return nullptr;
}

const BranchForm* FormOfKind(std::string_view kind) {
    for (const BranchForm& form : kMarkerOrder) {
        if (form.kind == kind) return &form;
    }
    return nullptr;
}

bool EndsBranch(std::string_view line) {
    return ContainsNoCase(line, "endif") || ContainsNoCase(line, "elseif") || ContainsNoCase(line, "else");
}

std::string FirstWord(std::string_view line) {
    std::vector<std::string> words = SplitNonEmpty(line, " ");
    return words.empty() ? std::string() : std::move(words.front());
}

}  // namespace

struct Command::ParseContext {
    const std::vector<std::string>& lines;
    std::string_view source;
    // Set when the lines ran out (or nesting went too deep): every open construct ends.
    bool bStopped = false;
    int nDepth = 0;

    const std::string& Line(size_t pos) const { return lines[pos - 1]; }

    // Moves pos to the next line; at the last line it stops the parse instead.
    bool Advance(size_t& pos) {
        if (bStopped) return false;
        if (pos >= lines.size()) {
            bStopped = true;
            return false;
        }
        ++pos;
        return true;
    }
};

void Command::Parse(const std::vector<std::string>& script, size_t& pos, std::string& openBlock,
                    std::string_view source) {
    if (pos < 1 || pos > script.size()) return;
    ParseContext context{script, source};
    ParseStatement(context, pos, openBlock);
}

void Command::ParseStatement(ParseContext& context, size_t& pos, std::string& openBlock) {
    if (ContainsNoCase(openBlock, "bool")) {
        ParseBranch(context, pos, openBlock);
        return;
    }
    const std::string& line = context.Line(pos);
    const std::string firstWord = FirstWord(line);
    const bool isBlock = EqualsNoCase(firstWord, kBegin);
    const bool isConditional = firstWord == kIf;
    if ((isBlock || isConditional) && context.nDepth >= kMaxNesting) {
        diag::ReportAt(context.source, static_cast<int>(pos),
                       fmt::format("statements nested deeper than {} levels; the rest of the script is ignored",
                                   kMaxNesting));
        context.bStopped = true;
    }
    if (context.bStopped || (!isBlock && !isConditional)) {
        m_strKind = kAction;
        m_strText = line;
        return;
    }
    ++context.nDepth;
    if (isBlock) {
        ParseBlock(context, pos, openBlock);
    } else {
        ParseConditional(context, pos, openBlock);
    }
    --context.nDepth;
}

void Command::ParseBranch(ParseContext& context, size_t& pos, std::string& openBlock) {
    const BranchForm* form = MarkerForm(openBlock);
    if (form == nullptr) {
        // Only the markers put "bool" into the text; anything else is read as an action.
        m_strKind = kAction;
        m_strText = context.Line(pos);
        return;
    }
    openBlock = SF_remove(openBlock, form->kind);
    m_strKind = form->kind;
    m_strText = SF_remove(context.Line(pos), form->keyword);
    while (context.Advance(pos)) {
        if (EndsBranch(context.Line(pos))) return;  // the next header: not consumed
        AppendChild(context, pos, openBlock);
    }
}

void Command::ParseBlock(ParseContext& context, size_t& pos, std::string& openBlock) {
    openBlock += kBegin;
    m_strKind = kBegin;
    if (context.Advance(pos)) {
        AppendChild(context, pos, openBlock);
        while (context.Advance(pos) && !ContainsNoCase(context.Line(pos), "end")) {
            AppendChild(context, pos, openBlock);
        }
    }
    openBlock = SF_remove(openBlock, kBegin);
}

void Command::ParseConditional(ParseContext& context, size_t& pos, std::string& openBlock) {
    openBlock += kIf;
    m_strKind = kIf;
    while (!context.bStopped && !ContainsNoCase(context.Line(pos), "end")) {
        const BranchForm* form = HeaderForm(context.Line(pos));
        if (form == nullptr) break;
        openBlock += form->kind;
        AppendChild(context, pos, openBlock);
    }
    openBlock = SF_remove(openBlock, kIf);
}

void Command::AppendChild(ParseContext& context, size_t& pos, std::string& openBlock) {
    Command child;
    child.ParseStatement(context, pos, openBlock);
    m_colChildren.push_back(std::move(child));
}

void Command::PrintCommand(std::vector<std::string>& script) const {
    if (m_strKind == kAction) {
        script.push_back(m_strText);
        return;
    }
    if (m_strKind == kBegin) script.emplace_back(kBegin);
    if (const BranchForm* form = FormOfKind(m_strKind)) script.push_back(std::string(form->keyword) + m_strText);
    for (const Command& child : m_colChildren) child.PrintCommand(script);
    if (m_strKind == kBegin) script.emplace_back("end");
    if (m_strKind == kIf) script.emplace_back("endif");
}

std::string Command::Execute(const ScriptVariables& variables, ScriptObject& object) const {
    if (m_strKind == kAction) {
        Interpret(object, m_strText);
        return "";
    }
    if (m_strKind == kBegin) {
        ExecuteChildren(variables, object);
        return "";
    }
    if (m_strKind == kIf) {
        for (const Command& branch : m_colChildren) {
            if (branch.Execute(variables, object) == kTrue) break;
        }
        return std::string(kTrue);
    }
    if (m_strKind == kBoolIf || m_strKind == kBoolElseIf) {
        if (!EvaluateCondition(m_strText, variables)) return std::string(kFalse);
        ExecuteChildren(variables, object);
        return std::string(kTrue);
    }
    if (m_strKind == kBoolElse) {
        ExecuteChildren(variables, object);
        return std::string(kTrue);
    }
    return "";
}

void Command::ExecuteChildren(const ScriptVariables& variables, ScriptObject& object) const {
    for (const Command& child : m_colChildren) child.Execute(variables, object);
}

}  // namespace tovrik
