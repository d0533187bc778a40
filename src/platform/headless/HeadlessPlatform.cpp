#include "platform/Platform.h"
#include "platform/headless/HeadlessMessageBoxes.h"

namespace tovrik::platform {

std::unique_ptr<Platform> CreateHeadlessPlatform() {
    auto platform = std::make_unique<Platform>();
    auto clock = std::make_unique<VirtualClock>();
    platform->virtualClock = clock.get();
    platform->timers = std::make_unique<TimerService>(*clock);
    platform->clock = std::move(clock);
    platform->messageBoxes = std::make_unique<HeadlessMessageBoxes>();
    return platform;
}

}  // namespace tovrik::platform
