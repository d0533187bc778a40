// A decoded sound in the one PCM format that the mixer plays: 44100 frames a second, two
// interleaved 16-bit channels. Players share one decoded sound through std::shared_ptr.
//
// A short sound is held whole. A long one is streamed: it plays while it is decoded; its head stays,
// for a quick start again, and of the rest only the blocks around its players are kept; a block
// that is not held is decoded again from the file before a player reads it. Until the decoding first
// reaches its end, m_bGrowing is set and the length the file claims stands for the duration. Blocks
// are added, dropped and the length settled only under the mixer's lock, on the engine thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrik::audio {

// The frames nBegin .. nEnd - 1 of a sound.
struct FrameSpan {
    int64_t nBegin = 0;
    int64_t nEnd = 0;
};

struct PcmSound {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // A streamed sound's block k holds the frames from k * kBlockFrames on.
    static constexpr int64_t kBlockFrames = kSampleRate / 2;

    // Frames held one after the other: those from nBegin up to nEnd, starting at pSamples (null
    // when none is held there).
    struct HeldFrames {
        const int16_t* pSamples = nullptr;
        int64_t nBegin = 0;
        int64_t nEnd = 0;
    };

    // A whole sound, or the head of a streamed one (whole blocks): left, right, left, right, ...
    std::vector<int16_t> m_colSamples;
    // A streamed sound past its head: each block holds the first frames of its part, or none.
    std::vector<std::vector<int16_t>> m_colBlocks;
    bool m_bStreamed = false;
    bool m_bGrowing = false;
    // The length the file claims, while growing.
    int64_t m_nExpectedFrames = 0;
    // Of a streamed sound: how far its decoding has reached (all of it once no longer growing), and
    // the bytes its blocks hold.
    int64_t m_nDecodedFrames = 0;
    size_t m_nHeldBytes = 0;

    // The frames decoded so far (of a streamed sound, as far as its decoding has reached).
    int64_t Frames() const {
        return m_bStreamed ? m_nDecodedFrames : static_cast<int64_t>(m_colSamples.size()) / kChannels;
    }
    // The sound's length: the decoded one once complete, meanwhile what the file claims.
    int64_t LengthFrames() const { return m_bGrowing ? std::max(m_nExpectedFrames, Frames()) : Frames(); }
    double Seconds() const { return static_cast<double>(LengthFrames()) / kSampleRate; }
    // The memory the samples take.
    size_t Bytes() const { return m_colSamples.capacity() * sizeof(int16_t) + m_nHeldBytes; }

    // The frames of a streamed sound that block holds (all of a block of the head).
    int64_t HeldInBlock(int64_t block) const {
        if ((block + 1) * kBlockFrames <= HeadFrames()) return kBlockFrames;
        const auto index = static_cast<size_t>(block);
        return index < m_colBlocks.size() ? static_cast<int64_t>(m_colBlocks[index].size()) / kChannels : 0;
    }
    // The held frames around frame; empty (at frame) when it is not held.
    HeldFrames HeldAt(int64_t frame) const {
        if (frame >= 0 && frame < HeadFrames()) return {m_colSamples.data(), 0, HeadFrames()};
        if (!m_bStreamed || frame < 0) return {nullptr, frame, frame};
        const int64_t block = frame / kBlockFrames;
        const int64_t begin = block * kBlockFrames;
        if (frame >= begin + HeldInBlock(block)) return {nullptr, frame, frame};
        return {m_colBlocks[static_cast<size_t>(block)].data(), begin, begin + HeldInBlock(block)};
    }
    // The frames of the head (all of a whole sound).
    int64_t HeadFrames() const { return static_cast<int64_t>(m_colSamples.size()) / kChannels; }
};

}  // namespace tovrik::audio
