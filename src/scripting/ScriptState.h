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

    // Game path of the file the script was read from (its sub-scripts aside); authors' tools read
    // it again to point at lines. Empty for a script made in code.
    const std::string& SourcePath() const { return m_strSourcePath; }
    void SetSourcePath(std::string path) { m_strSourcePath = std::move(path); }

    // None before Parse.
    const Command* RootCommand() const { return m_ptrRootCommand.get(); }

private:
    std::string m_strName;
    std::string m_strSourcePath;
    std::unique_ptr<Command> m_ptrRootCommand;
};

}  // namespace tovrik
