// A scriptable object for the interpreter's tests: it records every call the interpreter makes, and
// lets a test hook its parent's message handling (to route messages back into scripts).
#pragma once

#include "core/StringFunctions.h"
#include "scripting/ScriptObject.h"
#include "scripting/ScriptState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovrik::testing {

// Getters return the public fields below as they stand; every action appends a line of the form
// "verb argument" to calls, so a test checks the interpreter's effects as one list of strings.
class FakeScriptObject final : public ScriptObject {
public:
    explicit FakeScriptObject(std::string name, std::string type = "button")
        : name(std::move(name)), type(std::move(type)) {}

    std::string ObjectName() const override { return name; }
    std::string ObjectType() const override { return type; }
    std::optional<std::string> ParentObjectName() const override { return parentName; }
    std::string LastAction() const override { return lastAction; }
    std::string CurrentRegion() const override { return region; }
    std::string CurrentState() const override { return state; }
    std::string CurrentStateScriptName() const override { return stateScript; }
    const ScriptStateCollection& ScriptStates() const override { return scripts; }

    // The call is recorded before the hook runs, so when the hook starts a nested run, the outer
    // message comes before that run's calls.
    void NotifyParent(std::string_view message) override {
        calls.push_back("mtp " + std::string(message));
        if (onMessage) onMessage(message);
    }
    // Always returns "nothing", whatever state is asked for.
    std::string ProcessState(std::string_view stateName) override {
        calls.push_back("change " + std::string(stateName));
        return "nothing";
    }
    void RunState(std::string_view stateName) override { calls.push_back("runstate " + std::string(stateName)); }
    void SwitchSound(std::string_view soundName) override { calls.push_back("sound " + std::string(soundName)); }
    void HandleBaseMessage(std::string_view message) override { calls.push_back("base " + std::string(message)); }

    // Adds a parsed script under its name.
    std::shared_ptr<ScriptState> AddScript(const std::string& scriptName, const std::vector<std::string>& lines) {
        auto script = std::make_shared<ScriptState>(scriptName);
        script->Parse(lines);
        (void)scripts.Add(scriptName, script);
        return script;
    }

    std::string name;
    std::string type;
    // An empty optional leaves "<parentobjectname>" unreplaced.
    std::optional<std::string> parentName;  // none: the parent is the game logic layer
    std::string lastAction;
    std::string region;
    std::string state = "default";
    std::string stateScript = "nothing";
    ScriptStateCollection scripts;
    // May be empty; when set it runs on each message, and tests use it to run scripts again or
    // clear them mid-run.
    std::function<void(std::string_view message)> onMessage;
    std::vector<std::string> calls;
};

// "a|b|c" as lines; "" gives no lines.
inline std::vector<std::string> Lines(std::string_view joined) {
    std::vector<std::string> lines;
    if (joined.empty()) return lines;
    size_t start = 0;
    while (true) {
        const size_t bar = joined.find('|', start);
        // When no bar is left, npos as the length takes the rest of the text.
        lines.emplace_back(joined.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return lines;
        start = bar + 1;
    }
}

}  // namespace tovrik::testing
