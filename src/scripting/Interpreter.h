// The command interpreter: what a script's action lines do to the object that runs them, and how
// runs start.
//
// An action line is "<command> <argument>" (further words are ignored). Angle-bracket variables in
// the argument are replaced first, in a fixed order, each step searching the text the earlier steps
// left (see SubstituteVariables). The commands: "mtp" sends the argument to the parent as a message,
// "change" enters a state, "runsound" switches the sound, "runstate" runs a state; a first word that
// contains "showtype" hands the whole line to the object's base message handling. Anything else,
// and a command without its argument, does nothing.
#pragma once

#include "scripting/ScriptObject.h"
#include "scripting/Variable.h"

#include <string>
#include <string_view>

namespace tovrik {

void Interpret(ScriptObject& object, std::string_view statement);

// Replaces the first occurrence of each variable, in this order: the first of "<rootobjectname>",
// "<objectname>", "<parentobjectname>" present (the last stays when the parent is the game logic
// layer); "<curractionstate>"; "<objecttype>"; "<currentregion>"; the first of "<currentstate>",
// "<currentrootstate>" present; "<incrementstate>".
std::string SubstituteVariables(const ScriptObject& object, std::string_view argument);

// Runs the scripts named by the current state's script name, with action as the "action" variable.
void RunStateScript(ScriptObject& object, std::string_view action);
// Runs the object's scripts named name, with the action "nothing".
void RunNamedScript(ScriptObject& object, std::string_view name);

// Deeper nesting of runs (scripts that start scripts through messages) is refused with a report.
inline constexpr int kMaxNestedRuns = 64;

}  // namespace tovrik
