// What a streamed sound must equal: its file decoded in one go, start to end.
#pragma once

#include "audio/PcmSound.h"
#include "platform/shared/FfmpegSoundDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik::testing {

inline std::vector<int16_t> DecodeWhole(const std::string& path) {
    std::vector<int16_t> samples;
    std::string error;
    auto stream = platform::FfmpegSoundDecoder().Open(path, error);
    EXPECT_TRUE(stream) << error;
    while (stream && stream->DecodeMore(samples, audio::PcmSound::kSampleRate)) {
    }
    return samples;
}

// Every frame a streamed sound holds is the whole decode's frame at that place.
inline ::testing::AssertionResult HoldsAsWhole(const audio::PcmSound& sound, const std::vector<int16_t>& whole) {
    const std::vector<int16_t>& head = sound.m_colSamples;
    if (head.size() > whole.size() || !std::equal(head.begin(), head.end(), whole.begin())) {
        return ::testing::AssertionFailure() << "the head differs from the whole decode";
    }
    for (size_t block = 0; block < sound.m_colBlocks.size(); ++block) {
        const std::vector<int16_t>& held = sound.m_colBlocks[block];
        const size_t first = block * audio::PcmSound::kBlockFrames * audio::PcmSound::kChannels;
        if (first + held.size() > whole.size() ||
            !std::equal(held.begin(), held.end(), whole.begin() + static_cast<std::ptrdiff_t>(first))) {
            return ::testing::AssertionFailure() << "block " << block << " differs from the whole decode";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tovrik::testing
