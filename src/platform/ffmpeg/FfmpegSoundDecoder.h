// Decodes any sound file FFmpeg can open (the game's ".wma" files among them) into the mixer's PCM
// format, resampling and remixing as needed. Only local files are read.
#pragma once

#include "platform/SoundDecoder.h"

namespace tovrik::platform {

class FfmpegSoundDecoder final : public SoundDecoder {
public:
    // Sounds longer than this are cut here, so that a broken file cannot take all memory.
    static constexpr int kMaxSeconds = 30 * 60;

    FfmpegSoundDecoder();
    std::shared_ptr<const PcmSound> Decode(const std::string& path,
                                           std::string& errorText) override;
};

}  // namespace tovrik::platform
