/*
 * Holds the registered progress window as a plain pointer; registering nullptr clears it.
 */
#include "shell/StartupProgress.h"

namespace tovrik {
namespace {

StartupProgress* g_current = nullptr;

}  // namespace

StartupProgress* CurrentStartupProgress() { return g_current; }

void SetCurrentStartupProgress(StartupProgress* progress) { g_current = progress; }

}  // namespace tovrik
