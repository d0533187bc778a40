// Reseeding for the subgames' random numbers.
#pragma once

#include <cstdint>

namespace tovrik {

// Reseeds the random numbers from the clock, mixed with salt. Every cell reseeds as it is made, and
// many are made in one instant: seeded from the clock alone they would all draw the same numbers
// (the same place, the same speed). The salt (the cell's number) keeps them apart, and a headless
// run, whose clock is virtual, still repeats exactly.
void ReseedFromClock(uint64_t salt);

}  // namespace tovrik
