// Measures a tone in interleaved PCM: where it sounds, how loud, and its pitch from upward zero
// crossings. Good enough to tell a right tone from a wrong length, level, channel or rate.
#pragma once

#include "audio/PcmSound.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tovrik::testing {

struct ToneMeasure {
    int64_t nFirstFrame = -1;  // first frame above the threshold, -1 when all is quiet
    int64_t nLastFrame = -1;
    double dPeak = 0.0;
    double dHz = 0.0;

    double Seconds(int rate) const {
        return nFirstFrame < 0 ? 0.0 : static_cast<double>(nLastFrame - nFirstFrame + 1) / rate;
    }
};

// samples: interleaved frames of channels values, full scale 1.0.
inline ToneMeasure MeasureTone(const std::vector<float>& samples, int channels, int channel,
                               int rate, double threshold = 0.01) {
    ToneMeasure measure;
    const auto frames = static_cast<int64_t>(samples.size()) / channels;
    auto at = [&](int64_t frame) { return samples[frame * channels + channel]; };
    int64_t upwardCrossings = 0;
    int64_t firstCrossing = -1;
    int64_t lastCrossing = -1;
    for (int64_t i = 0; i < frames; ++i) {
        const double value = at(i);
        measure.dPeak = std::max(measure.dPeak, std::abs(value));
        if (std::abs(value) > threshold) {
            if (measure.nFirstFrame < 0) measure.nFirstFrame = i;
            measure.nLastFrame = i;
        }
        if (i > 0 && at(i - 1) < 0.0F && value >= 0.0F && std::abs(value - at(i - 1)) > threshold) {
            if (firstCrossing < 0) firstCrossing = i;
            lastCrossing = i;
            ++upwardCrossings;
        }
    }
    if (upwardCrossings > 1) {
        measure.dHz = static_cast<double>(upwardCrossings - 1) * rate /
                      static_cast<double>(lastCrossing - firstCrossing);
    }
    return measure;
}

inline std::vector<float> ToFloat(const audio::PcmSound& sound) {
    std::vector<float> samples;
    samples.reserve(sound.m_colSamples.size());
    for (const int16_t sample : sound.m_colSamples) samples.push_back(sample / 32768.0F);
    return samples;
}

}  // namespace tovrik::testing
