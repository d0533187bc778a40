// Command: one node of a parsed script.
//
// A script is one statement: a block ("begin" ... "end"), a conditional ("if" ... "endif") whose
// children are its branches, or an action line. The keyword tests are deliberately loose and are
// part of the language (see Command.cpp): authors' scripts rely on them. A tree is built once and
// never changed by running it, so one tree may run for many objects and recursively.
#pragma once

#include "scripting/Variable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class ScriptObject;

class Command {
public:
    // Node kinds (m_strKind).
    static constexpr std::string_view kBegin = "begin";
    static constexpr std::string_view kIf = "if";
    static constexpr std::string_view kBoolIf = "boolif1";
    static constexpr std::string_view kBoolElseIf = "boolelseif1";
    static constexpr std::string_view kBoolElse = "boolelse1";
    static constexpr std::string_view kAction = "action";

    // Deeper nesting of blocks and conditionals ends the parse with a report.
    static constexpr int kMaxNesting = 100;

    // Parses the statement that starts at line pos (1-based) of script into this node; on return pos
    // is the statement's last line. openBlock carries the markers of the constructs being parsed
    // (callers start with ""). When the lines run out inside a construct, every open construct ends
    // at the last line; nothing past it is read. source names the script in reports.
    void Parse(const std::vector<std::string>& script, size_t& pos, std::string& openBlock,
               std::string_view source = "script");

    // Appends the node's canonical lines: keywords in lower case, everything else as parsed.
    void PrintCommand(std::vector<std::string>& script) const;

    // Runs the node for object: "true" when a branch was taken (and for a conditional), "false"
    // when a branch's condition failed, "" otherwise.
    std::string Execute(const ScriptVariables& variables, ScriptObject& object) const;

    // "" for the root of a script without lines, else one of the kinds above.
    const std::string& Kind() const { return m_strKind; }
    // The action line, or a branch's condition.
    const std::string& Text() const { return m_strText; }
    const std::vector<Command>& Children() const { return m_colChildren; }

private:
    struct ParseContext;

    void ParseStatement(ParseContext& context, size_t& pos, std::string& openBlock);
    void ParseBranch(ParseContext& context, size_t& pos, std::string& openBlock);
    void ParseBlock(ParseContext& context, size_t& pos, std::string& openBlock);
    void ParseConditional(ParseContext& context, size_t& pos, std::string& openBlock);
    void AppendChild(ParseContext& context, size_t& pos, std::string& openBlock);
    void ExecuteChildren(const ScriptVariables& variables, ScriptObject& object) const;

    std::string m_strKind;
    std::string m_strText;
    std::vector<Command> m_colChildren;
};

}  // namespace tovrik
