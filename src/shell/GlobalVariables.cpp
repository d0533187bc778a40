/*
 * Keeps one current GlobalVariables, made on first use; ResetGlobals destroys it for a fresh one,
 * so references taken from Globals() earlier must not be used afterwards.
 */
#include "shell/GlobalVariables.h"

namespace tovrik {
namespace {

std::unique_ptr<GlobalVariables>& CurrentGlobals() {
    static std::unique_ptr<GlobalVariables> current = std::make_unique<GlobalVariables>();
    return current;
}

}  // namespace

GlobalVariables& Globals() { return *CurrentGlobals(); }

GlobalVariables& ResetGlobals() {
    CurrentGlobals() = std::make_unique<GlobalVariables>();
    return *CurrentGlobals();
}

}  // namespace tovrik
