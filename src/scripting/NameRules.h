// The naming conventions that scripts rely on: an object's root name, a state's root name and the
// progression of a patient's states.
#pragma once

#include <string>
#include <string_view>

namespace tovrik {

// The object name less its first "tool", then its first "cursor", then its first "object".
std::string RootObjectName(std::string_view objectName);

// The state name less its first "-highlight", then its first "highlight".
std::string RootStateName(std::string_view stateName);

// The state after currentState in the progression "default", "better1", "better2", ...: "default"
// gives "better1"; a name containing "better" whose remainder (the name less its first "better") is
// a whole number N gives "better" & N + 1 while that fits 16 bits; anything else is returned as it is.
std::string NextBetterState(std::string_view currentState);

}  // namespace tovrik
