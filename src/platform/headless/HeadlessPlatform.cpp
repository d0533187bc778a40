/*
 * Assembles the platform for runs without a desktop. One virtual clock drives the timers, the
 * media players and the window system's loop. Dialogs, the shell, the instance lock and the file
 * chooser are their headless versions, which record or answer without a screen, while sound
 * decoding, pictures and text use the same libraries as the desktop.
 */
#include "platform/Platform.h"
#include "platform/headless/HeadlessDesktopShell.h"
#include "platform/headless/HeadlessFileChooser.h"
#include "platform/headless/HeadlessInstanceLock.h"
#include "platform/headless/HeadlessMessageBoxes.h"
#include "platform/headless/HeadlessWindowSystem.h"
#include "platform/shared/FfmpegSoundDecoder.h"
#include "platform/shared/SdlMemory.h"
#include "platform/shared/SdlPictureFiles.h"
#include "platform/shared/TtfTextRenderer.h"

namespace tovrik::platform {

using audio::MediaSystem;

std::unique_ptr<Platform> CreateHeadlessPlatform() {
    UseHugePagesForSdlBlocks();  // before SDL is first used
    auto platform = std::make_unique<Platform>();
    auto clock = std::make_unique<VirtualClock>();
    // The raw pointer and the timers' reference are taken before ownership moves into the
    // platform. Moving the unique_ptr leaves the clock object where it is, so both stay valid.
    platform->virtualClock = clock.get();
    platform->timers = std::make_unique<TimerService>(*clock);
    platform->clock = std::move(clock);
    platform->messageBoxes = std::make_unique<HeadlessMessageBoxes>();
    platform->shell = std::make_unique<HeadlessDesktopShell>();
    platform->instanceLock = std::make_unique<HeadlessInstanceLock>();
    platform->fileChooser = std::make_unique<HeadlessFileChooser>();
    // No sound card: the virtual clock drives the players.
    platform->media = std::make_unique<MediaSystem>(
        *platform->clock, std::make_unique<FfmpegSoundDecoder>(), nullptr);
    // The window system sets this same clock in its loop, so timers, players and windows all see
    // one time.
    platform->windows = std::make_unique<HeadlessWindowSystem>(*platform->virtualClock);
    platform->pictures = std::make_unique<SdlPictureFiles>();
    platform->text = std::make_unique<TtfTextRenderer>();
    return platform;
}

}  // namespace tovrik::platform
