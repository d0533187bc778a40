// The script parser and interpreter on any text. The first line is the action the script runs with;
// the rest is the script "s", the current state's script. Its "mtp runscript_s" messages run it again
// (up to a budget), so runs nest as they do in the game; then every line runs on its own as a
// statement. Parsing and running must always return, and printing a well-formed script must give
// lines that parse to the same script. (A keyword buried in a line, as in "if a elseif b", is read
// by the keyword tests as they stand; such a script need not print back to itself.)
#include "core/Text.h"
#include "core/TextStream.h"
#include "scripting/Interpreter.h"
#include "scripting/ScriptState.h"

#include "FuzzGame.h"

#include <cstdlib>
#include <memory>

namespace tovrik::fuzz {
namespace {

class ScriptedObject final : public ScriptObject {
public:
    std::string ObjectName() const override { return "fuzzed"; }
    std::string ObjectType() const override { return "button"; }
    std::optional<std::string> ParentObjectName() const override { return "parent"; }
    std::string LastAction() const override { return "handmouseclick"; }
    std::string CurrentRegion() const override { return "region"; }
    std::string CurrentState() const override { return "default"; }
    std::string CurrentStateScriptName() const override { return "s"; }
    const ScriptStateCollection& ScriptStates() const override { return scripts; }

    void NotifyParent(std::string_view message) override {
        if (message.starts_with("runscript_") && budget-- > 0) RunNamedScript(*this, message.substr(10));
    }
    std::string ProcessState(std::string_view) override { return "nothing"; }
    void RunState(std::string_view) override {}
    void SwitchSound(std::string_view) override {}
    void HandleBaseMessage(std::string_view) override {}

    ScriptStateCollection scripts;
    int budget = 32;
};

std::vector<std::string> Printed(const ScriptState& script) {
    std::vector<std::string> lines;
    script.PrintScript(lines);
    return lines;
}

// A line that is a keyword line ("begin", "end", "endif", or starting with "if ", "elseif " or
// "else") or holds no keyword at all.
bool KeywordsStandAlone(std::string_view line) {
    if (EqualsNoCase(line, "begin") || EqualsNoCase(line, "end") || EqualsNoCase(line, "endif")) return true;
    for (std::string_view keyword : {"elseif", "else", "if"}) {
        if (StartsWithNoCase(line, keyword)) {
            line.remove_prefix(keyword.size());
            if (!line.empty() && line.front() != ' ') return false;
            break;
        }
    }
    for (std::string_view word : {"begin", "end", "else", "if"}) {
        if (ContainsNoCase(line, word)) return false;
    }
    return true;
}

// Keywords only where they stand alone, and no empty block: a "begin" with no statement before its
// "end" (or the last line) reads its "end" as its first statement.
bool WellFormed(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!KeywordsStandAlone(lines[i])) return false;
        const bool emptyBlock = EqualsNoCase(lines[i], "begin") && (i + 1 == lines.size() || EqualsNoCase(lines[i + 1], "end"));
        if (emptyBlock) return false;
    }
    return true;
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::EnsureEngine();
    std::vector<std::string> lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string action = lines.empty() ? "" : lines.front();
    if (!lines.empty()) lines.erase(lines.begin());

    fuzz::ScriptedObject object;
    auto script = std::make_shared<ScriptState>("s");
    script->Parse(lines);
    (void)object.scripts.Add("s", script);
    RunStateScript(object, action);
    for (const std::string& line : lines) Interpret(object, line);

    if (!fuzz::WellFormed(lines)) return 0;
    // What a parsed well-formed script prints parses back to itself.
    const std::vector<std::string> printed = fuzz::Printed(*script);
    ScriptState reparsed("s");
    reparsed.Parse(printed);
    if (fuzz::Printed(reparsed) != printed) std::abort();
    return 0;
}
