// Reseeds the engine's random numbers from the platform's clock, at the moments the game asks for it.
#pragma once

namespace tovrik {

void Randomize();

}  // namespace tovrik
