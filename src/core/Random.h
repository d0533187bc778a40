// The engine's one source of random numbers: uniform in [0, 1), reseeded from the clock (the real
// one on the desktop, the virtual one headless, so a headless run repeats exactly).
#pragma once

#include <cstdint>
#include <random>

namespace tovrik {

class RandomService {
public:
    void Reseed(uint64_t seed) { m_generator.seed(seed); }
    // Uniform in [0, 1): 53 random bits scaled, so 1.0 itself never comes out.
    double Next() { return static_cast<double>(m_generator() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_generator{0};
};

RandomService& Random();

}  // namespace tovrik
