// A decoded sound in the one PCM format that the mixer plays: 44100 frames a second, two
// interleaved 16-bit channels. Players share one decoded sound through std::shared_ptr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrik::platform {

struct PcmSound {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Left, right, left, right, ...
    std::vector<int16_t> m_colSamples;

    int64_t Frames() const { return static_cast<int64_t>(m_colSamples.size()) / kChannels; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
    size_t Bytes() const { return m_colSamples.size() * sizeof(int16_t); }
};

}  // namespace tovrik::platform
