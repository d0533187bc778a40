/*
 * Parses a script's lines into a command tree and hands printing and running to that tree; until
 * Parse has built a tree, printing and running do nothing.
 */
#include "scripting/ScriptState.h"

#include <fmt/format.h>

namespace tovrik {

void ScriptState::Parse(const std::vector<std::string>& script) {
    auto root = std::make_unique<Command>();
    size_t pos = 1;
    std::string openBlock;
    root->Parse(script, pos, openBlock, fmt::format("script {}", m_strName));
    // The new tree replaces the old one only after its Parse returns, so a parse that throws
    // leaves the previous tree in place.
    m_ptrRootCommand = std::move(root);
}

void ScriptState::PrintScript(std::vector<std::string>& script) const {
    if (m_ptrRootCommand) m_ptrRootCommand->PrintCommand(script);
}

void ScriptState::Execute(const ScriptVariables& variables, ScriptObject& object) const {
    if (m_ptrRootCommand) m_ptrRootCommand->Execute(variables, object);
}

}  // namespace tovrik
