/*
 * Reseeds the engine's random generator from the platform clock's seed.
 */
#include "shell/Randomize.h"

#include "core/Random.h"
#include "platform/Platform.h"

namespace tovrik {

void Randomize() { Random().Reseed(platform::CurrentPlatform().clock->RandomSeed()); }

}  // namespace tovrik
