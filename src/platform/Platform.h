// The platform: every service of the operating system that the engine uses, behind interfaces.
//
// Two backends fill it: the desktop (sdl/) and the headless one (headless/: virtual clock, no
// screen, no sound card). The engine reaches the one in force through CurrentPlatform(); tests make
// their own and may replace single services (a recording message box, an injected file chooser).
#pragma once

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerService.h"

#include <memory>

namespace tovrik::platform {

struct Platform {
    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The clock that drives the timers: a SteadyClock on the desktop, a VirtualClock headless.
    std::unique_ptr<Clock> clock;
    std::unique_ptr<TimerService> timers;
    std::unique_ptr<MessageBoxes> messageBoxes;

    // Set by the headless backend only: the clock a test or the headless driver advances.
    VirtualClock* virtualClock = nullptr;
};

std::unique_ptr<Platform> CreateHeadlessPlatform();
std::unique_ptr<Platform> CreateSdlPlatform();

// The platform in force; the caller of SetCurrentPlatform keeps it alive while it is current.
Platform& CurrentPlatform();
bool HasCurrentPlatform();
void SetCurrentPlatform(Platform* platform);

}  // namespace tovrik::platform
