/*
 * Turns a script's action lines into calls on a ScriptObject, and starts runs of an object's named
 * scripts. The argument first passes through SubstituteVariables, which walks a fixed table of
 * angle-bracket variables, each resolved by a function of the object. Then one entry of the
 * command table receives it. RunScripts copies the matching scripts into its own list. It counts
 * nesting in one static depth that every run shares, and runs each script with an "action"
 * variable built for it.
 */
#include "scripting/Interpreter.h"

#include "core/Diagnostics.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "scripting/NameRules.h"
#include "scripting/ScriptState.h"

#include <memory>
#include <optional>
#include <vector>

namespace tovrik {
namespace {

// ---- substitution ---------------------------------------------------------------------------

using ValueOf = std::optional<std::string> (*)(const ScriptObject&);

// Variables of one step form a group: only the first variable of a group that the text contains is
// replaced.
struct SubstitutionVariable {
    int step;
    std::string_view name;
    ValueOf value;
};

std::optional<std::string> RootNameOf(const ScriptObject& object) { return RootObjectName(object.ObjectName()); }
std::optional<std::string> NameOf(const ScriptObject& object) { return object.ObjectName(); }
std::optional<std::string> ParentNameOf(const ScriptObject& object) { return object.ParentObjectName(); }
std::optional<std::string> LastActionOf(const ScriptObject& object) { return object.LastAction(); }
std::optional<std::string> TypeOf(const ScriptObject& object) { return object.ObjectType(); }
std::optional<std::string> RegionOf(const ScriptObject& object) { return object.CurrentRegion(); }
std::optional<std::string> StateOf(const ScriptObject& object) { return object.CurrentState(); }
std::optional<std::string> RootStateOf(const ScriptObject& object) { return RootStateName(object.CurrentState()); }
std::optional<std::string> NextStateOf(const ScriptObject& object) {
    return NextBetterState(object.CurrentState());
}

// Table order is the step order. Within a group the earlier entry wins, so text holding both
// "<rootobjectname>" and "<objectname>" gets only the root name replaced.
constexpr SubstitutionVariable kSubstitutions[] = {
    {1, "<rootobjectname>", RootNameOf},
    {1, "<objectname>", NameOf},
    {1, "<parentobjectname>", ParentNameOf},
    {2, "<curractionstate>", LastActionOf},
    {3, "<objecttype>", TypeOf},
    {4, "<currentregion>", RegionOf},
    {5, "<currentstate>", StateOf},
    {5, "<currentrootstate>", RootStateOf},
    {6, "<incrementstate>", NextStateOf},
};

// ---- commands -------------------------------------------------------------------------------

constexpr std::string_view kPuzzleState = "<puzzlestate>";

struct ScriptCommand {
    std::string_view name;
    void (*run)(ScriptObject& object, const std::string& argument);
};

// Matched against the first word ignoring case. The run function gets only the second word, after
// substitution.
constexpr ScriptCommand kCommands[] = {
    {"mtp",
     [](ScriptObject& object, const std::string& message) {
         object.NotifyParent(message);
     }},
    {"change", [](ScriptObject& object, const std::string& state) { object.ProcessState(state); }},
    {"runsound",
     [](ScriptObject& object, const std::string& sound) {
         // Puzzle-piece sounds belong to a record that no object here carries: nothing plays.
         if (ContainsNoCase(sound, kPuzzleState)) return;
         object.SwitchSound(sound);
     }},
    {"runstate", [](ScriptObject& object, const std::string& state) { object.RunState(state); }},
};

// ---- runs -----------------------------------------------------------------------------------

// Counts the runs in progress on the engine's one thread.
class RunDepthGuard {
public:
    // The count goes up before the depth test, so the guard that refuses a run still takes back
    // its own count when RunScripts returns.
    RunDepthGuard() { ++s_nDepth; }
    ~RunDepthGuard() { --s_nDepth; }
    RunDepthGuard(const RunDepthGuard&) = delete;
    RunDepthGuard& operator=(const RunDepthGuard&) = delete;
    // The count includes the run being tested. With the limit of 64, the 65th nested run is the
    // first refused.
    bool TooDeep() const { return s_nDepth > kMaxNestedRuns; }

private:
    static inline int s_nDepth = 0;
};

ScriptVariables ActionVariables(std::string_view action) {
    ScriptVariables variables;
    (void)variables.Add("action", variable{"action", std::string(action)});
    return variables;
}

void RunScripts(ScriptObject& object, std::string_view name, std::string_view action) {
    // This tests the script name, not the action. It stops a state or caller whose script name is
    // "nothing".
    if (EqualsNoCase(name, "nothing")) return;
    // Held here, so a run survives its object dropping its scripts (a screen change under it).
    std::vector<std::shared_ptr<ScriptState>> scripts;
    for (const auto& entry : object.ScriptStates()) {
        // Null entries are skipped. Several scripts may share the name, and each one runs, in
        // collection order.
        if (entry.value && EqualsNoCase(entry.value->Name(), name)) scripts.push_back(entry.value);
    }
    if (scripts.empty()) return;
    const RunDepthGuard guard;
    if (guard.TooDeep()) {
        diag::Warn("{}: script \"{}\" not run: scripts nested more than {} deep (a script that starts itself?)",
                   object.ObjectName(), name, kMaxNestedRuns);
        return;
    }
    for (const std::shared_ptr<ScriptState>& script : scripts) {
        // Each script gets a variable set newly built from action.
        script->Execute(ActionVariables(action), object);
    }
}

}  // namespace

std::string SubstituteVariables(const ScriptObject& object, std::string_view argument) {
    std::string text(argument);
    // stepDone is the step of the last variable found. A group's entries sit next to each other,
    // so once one member is found the rest of the group are skipped. A variable that is found but
    // has no value still ends its group and stays in the text. For example,
    // "<objectname>_<parentobjectname>" has only "<objectname>" replaced at step 1.
    int stepDone = 0;
    for (const SubstitutionVariable& substitution : kSubstitutions) {
        if (substitution.step == stepDone || !ContainsNoCase(text, substitution.name)) continue;
        stepDone = substitution.step;
        if (std::optional<std::string> value = substitution.value(object)) {
            text = SF_replace(text, substitution.name, *value);
        }
    }
    return text;
}

void Interpret(ScriptObject& object, std::string_view statement) {
    const std::vector<std::string> words = SplitNonEmpty(statement, " ");
    if (words.empty()) return;
    for (const ScriptCommand& command : kCommands) {
        if (!EqualsNoCase(words[0], command.name)) continue;
        // A matching command with no argument returns here and never reaches the "showtype" test.
        if (words.size() >= 2) command.run(object, SubstituteVariables(object, words[1]));
        return;
    }
    // Reached only when no command name matched. The whole statement goes to the handler,
    // unsubstituted.
    if (ContainsNoCase(words[0], "showtype")) object.HandleBaseMessage(statement);
}

void RunStateScript(ScriptObject& object, std::string_view action) {
    RunScripts(object, object.CurrentStateScriptName(), action);
}

void RunNamedScript(ScriptObject& object, std::string_view name) { RunScripts(object, name, "nothing"); }

}  // namespace tovrik
