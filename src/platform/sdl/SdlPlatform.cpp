/*
 * Builds the SDL desktop platform by making each service and storing it in one Platform object.
 * The clock is made before the timer and media services because both take a reference to it;
 * storing it in the same Platform keeps it alive as long as they are. Media pairs an FFmpeg sound
 * decoder with the SDL audio device. Pictures and text come from their SDL-based implementations,
 * and the instance lock uses its default path.
 */
#include "platform/Platform.h"
#include "platform/ffmpeg/FfmpegSoundDecoder.h"
#include "platform/posix/DesktopFileChooser.h"
#include "platform/posix/FileInstanceLock.h"
#include "platform/posix/XdgDesktopShell.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMessageBoxes.h"
#include "platform/sdl/SdlMemory.h"
#include "platform/sdl/SdlPictureFiles.h"
#include "platform/sdl/TtfTextRenderer.h"
#include "platform/sdl/SdlWindowSystem.h"

namespace tovrik::platform {

std::unique_ptr<Platform> CreateSdlPlatform() {
    UseHugePagesForSdlBlocks();  // before SDL is first used
    auto platform = std::make_unique<Platform>();
    // First, while the process has one thread: the window system forks a child to ask about OpenGL.
    platform->windows = std::make_unique<SdlWindowSystem>();
    platform->clock = std::make_unique<SteadyClock>();
    platform->timers = std::make_unique<TimerService>(*platform->clock);
    platform->messageBoxes = std::make_unique<SdlMessageBoxes>();
    platform->shell = std::make_unique<XdgDesktopShell>();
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
