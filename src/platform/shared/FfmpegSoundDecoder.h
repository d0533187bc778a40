// Decodes the game's sound files (".wma": WMA in ASF) into the mixer's PCM format, resampling and
// remixing as needed. Only the one regular file named is read: no other container, no playlist,
// no protocol, no further file.
#pragma once

#include "audio/SoundDecoder.h"

namespace tovrik::platform {

class FfmpegSoundDecoder final : public audio::SoundDecoder {
public:
    // Sounds longer than this are cut here, so that a broken file cannot take all memory.
    static constexpr int kMaxSeconds = 30 * 60;

    FfmpegSoundDecoder();
    std::unique_ptr<audio::SoundStream> Open(const std::string& path, std::string& errorText) override;
};

}  // namespace tovrik::platform
