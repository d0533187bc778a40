// A decoded sound in the one PCM format that the mixer plays: 44100 frames a second, two
// interleaved 16-bit channels. Players share one decoded sound through std::shared_ptr.
//
// A long sound plays while it is still being decoded: until the decoding reaches its end,
// m_bGrowing is set, samples are appended at the end, and the length the file claims stands for
// the duration. Both happen only under the mixer's lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrik::platform {

struct PcmSound {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Left, right, left, right, ...
    std::vector<int16_t> m_colSamples;
    bool m_bGrowing = false;
    // The length the file claims, while growing.
    int64_t m_nExpectedFrames = 0;

    // The frames decoded so far.
    int64_t Frames() const { return static_cast<int64_t>(m_colSamples.size()) / kChannels; }
    // The sound's length: the decoded one once complete, meanwhile what the file claims.
    int64_t LengthFrames() const { return m_bGrowing ? std::max(m_nExpectedFrames, Frames()) : Frames(); }
    double Seconds() const { return static_cast<double>(LengthFrames()) / kSampleRate; }
    size_t Bytes() const { return m_colSamples.size() * sizeof(int16_t); }
};

}  // namespace tovrik::platform
