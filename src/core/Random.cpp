/*
 * Hands out the one RandomService, which is made on first use and seeded with 0 until Reseed is
 * called.
 */
#include "core/Random.h"

namespace tovrik {

RandomService& Random() {
    static RandomService service;
    return service;
}

}  // namespace tovrik
