// Branch conditions: "<variable> <anything> <pattern>", e.g. " action = *mouseclick".
//
// The second word is not looked at (authors write "="). A pattern without a star equals the value
// (ignoring case). With a star, the first star is dropped and the rest, P, is searched for in the
// value; only P's first occurrence counts: a leading star needs it to end the value, a later star
// needs it to start the value (so a middle star just joins its two halves). A star alone matches
// any non-empty value. A condition of fewer than three words, or naming a variable the run does not
// hold, is false.
#pragma once

#include "scripting/Variable.h"

#include <string_view>

namespace tovrik {

bool EvaluateCondition(std::string_view condition, const ScriptVariables& variables);

// The pattern rule alone.
bool MatchesPattern(std::string_view value, std::string_view pattern);

}  // namespace tovrik
