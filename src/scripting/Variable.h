// A script run's variables: named text values that branch conditions test.
//
// The engine gives every run exactly one, "action", holding the action string the run answers
// (a pointer action such as "handmouseclickdoor", or "nothing" for a run asked for by name).
#pragma once

#include "core/KeyedCollection.h"

#include <string>

namespace tovrik {

struct variable {
    std::string m_strName;
    std::string m_pValue;
    std::string m_strType = "string";
};

// Keyed by m_strName.
using ScriptVariables = KeyedCollection<variable>;

}  // namespace tovrik
