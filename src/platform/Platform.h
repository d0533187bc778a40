// The platform: every service of the operating system that the engine uses, behind interfaces.
//
// Two backends fill it: the desktop (desktop/: SDL, X11 and the desktop's own tools) and the headless
// one (headless/: virtual clock, no screen, no sound card); what both use sits in shared/. The engine
// reaches the one in force through CurrentPlatform(); tests make their own and may replace single
// services (a recording message box, an injected file chooser).
#pragma once

#include "audio/MediaSystem.h"
#include "core/Clock.h"
#include "platform/DesktopShell.h"
#include "platform/FileChooser.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureFiles.h"
#include "platform/TextRenderer.h"
#include "platform/TimerService.h"
#include "platform/WindowSystem.h"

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
    // Opens web addresses with the desktop's default handler.
    std::unique_ptr<DesktopShell> shell;
    // The single-instance lock, not yet taken: the launch check calls TryAcquire.
    std::unique_ptr<InstanceLock> instanceLock;
    // The open-file dialog of the photo wizard.
    std::unique_ptr<FileChooser> fileChooser;
    // Sound and music players, the dialogs' beep. Service() belongs in every turn of the event loop.
    std::unique_ptr<audio::MediaSystem> media;
    // The game window (with its graphics device), dialog windows, the cursor and the event loop.
    std::unique_ptr<WindowSystem> windows;
    // BMP, JPEG and GIF pictures in, BMP out.
    std::unique_ptr<PictureFiles> pictures;
    // Fonts for the dialog windows.
    std::unique_ptr<TextRenderer> text;

    // Set by the headless backend only: the clock a test or the headless driver advances.
    VirtualClock* virtualClock = nullptr;
};

std::unique_ptr<Platform> CreateHeadlessPlatform();
std::unique_ptr<Platform> CreateDesktopPlatform();

// The platform in force; the caller of SetCurrentPlatform keeps it alive while it is current.
Platform& CurrentPlatform();
bool HasCurrentPlatform();
void SetCurrentPlatform(Platform* platform);

}  // namespace tovrik::platform
