// Makes ".wma" sound files for tests: a sine tone encoded as WMA (version 2) in an ASF file, the
// format of the game's sounds.
#pragma once

#include <filesystem>
#include <string>

namespace tovrik::testing {

struct WmaTone {
    double dSeconds = 0.5;
    double dFrequency = 440.0;
    // Peak, 0..1 of full scale.
    double dAmplitude = 0.5;
    int nSampleRate = 44100;
    int nChannels = 2;
};

// Writes the tone to path. Returns an empty string, or what went wrong.
std::string WriteToneWma(const std::filesystem::path& path, const WmaTone& tone = {});

}  // namespace tovrik::testing
