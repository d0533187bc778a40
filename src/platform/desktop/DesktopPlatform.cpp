/*
 * Builds the desktop Platform and fills its service slots with the desktop implementations, then
 * hands ownership to the caller. The window system is made first, because it forks a child.
 */
#include "platform/Platform.h"
#include "platform/SteadyClock.h"
#include "platform/desktop/DesktopFileChooser.h"
#include "platform/desktop/FileInstanceLock.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/desktop/SdlMessageBoxes.h"
#include "platform/desktop/SdlWindowSystem.h"
#include "platform/desktop/XdgDesktopShell.h"
#include "platform/shared/FfmpegSoundDecoder.h"
#include "platform/shared/SdlMemory.h"
#include "platform/shared/SdlPictureFiles.h"
#include "platform/shared/TtfTextRenderer.h"

namespace tovrik::platform {

using audio::MediaSystem;

std::unique_ptr<Platform> CreateDesktopPlatform() {
    UseHugePagesForSdlBlocks();  // before SDL is first used
    auto platform = std::make_unique<Platform>();
    // First, while the process has one thread: the window system forks a child to ask about OpenGL.
    platform->windows = std::make_unique<SdlWindowSystem>();
    platform->clock = std::make_unique<SteadyClock>();
    // The clock is made before the timer service and the media system, which are both given a
    // reference to it.
    platform->timers = std::make_unique<TimerService>(*platform->clock);
    platform->messageBoxes = std::make_unique<SdlMessageBoxes>();
    platform->shell = std::make_unique<XdgDesktopShell>();
    // Only the lock's path is chosen here. Taking the lock is left to the caller through
    // TryAcquire.
    platform->instanceLock = std::make_unique<FileInstanceLock>(FileInstanceLock::DefaultPath());
    platform->fileChooser = std::make_unique<DesktopFileChooser>();
    platform->media = std::make_unique<MediaSystem>(*platform->clock,
                                                    std::make_unique<FfmpegSoundDecoder>(),
                                                    std::make_unique<SdlAudioDevice>());
    platform->pictures = std::make_unique<SdlPictureFiles>();
    platform->text = std::make_unique<TtfTextRenderer>();
    return platform;
}

}  // namespace tovrik::platform
