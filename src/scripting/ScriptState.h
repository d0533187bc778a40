// ScriptState: a named, parsed script.
//
// An object owns the script states parsed from its own script file; the global registry owns the
// shared ones, which objects hold by reference. The tree holds no per-object data.
#pragma once

#include "scripting/Command.h"
#include "scripting/ScriptObject.h"
#include "scripting/Variable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class ScriptState {
public:
    ScriptState() = default;
    explicit ScriptState(std::string name) : m_strName(std::move(name)) {}

    const std::string& Name() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }

    // Builds a new tree from script's first statement; the lines after it are ignored.
    void Parse(const std::vector<std::string>& script);
    // Appends the script's canonical lines.
    void PrintScript(std::vector<std::string>& script) const;
    // Runs the tree for object (the outermost kind of the object that runs it).
    void Execute(const ScriptVariables& variables, ScriptObject& object) const;

    // None before Parse.
    const Command* RootCommand() const { return m_ptrRootCommand.get(); }

private:
    std::string m_strName;
    std::unique_ptr<Command> m_ptrRootCommand;
};

}  // namespace tovrik
