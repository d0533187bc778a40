#include "subgames/SubgameRandom.h"

#include "core/Random.h"
#include "platform/Platform.h"

namespace tovrik {

void ReseedFromClock(uint64_t salt) {
    constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;  // spreads small salts over the seed's bits
    Random().Reseed(platform::CurrentPlatform().clock->RandomSeed() ^ (salt * kSpread));
}

}  // namespace tovrik
