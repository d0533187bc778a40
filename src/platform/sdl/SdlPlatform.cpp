#include "platform/Platform.h"
#include "platform/sdl/SdlMessageBoxes.h"

namespace tovrik::platform {

std::unique_ptr<Platform> CreateSdlPlatform() {
    auto platform = std::make_unique<Platform>();
    platform->clock = std::make_unique<SteadyClock>();
    platform->timers = std::make_unique<TimerService>(*platform->clock);
    platform->messageBoxes = std::make_unique<SdlMessageBoxes>();
    return platform;
}

}  // namespace tovrik::platform
