/*
 * Keeps the platform in force as a bare pointer that SetCurrentPlatform replaces and
 * CurrentPlatform reads, with no locking.
 */
#include "platform/Platform.h"

#include <cstdlib>
#include <cstdio>

namespace tovrik::platform {
namespace {

Platform* g_current = nullptr;

}  // namespace

Platform::Platform() = default;
Platform::~Platform() = default;

Platform& CurrentPlatform() {
    // Aborting here stops a null dereference; code that may run with no platform set asks
    // HasCurrentPlatform first.
    if (g_current == nullptr) {
        std::fputs("internal error: no platform is in force\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool HasCurrentPlatform() { return g_current != nullptr; }

void SetCurrentPlatform(Platform* platform) { g_current = platform; }

}  // namespace tovrik::platform
