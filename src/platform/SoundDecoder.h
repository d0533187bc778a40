// Turns a sound file into PCM. The desktop and the headless backend decode alike (through FFmpeg);
// the interface keeps codec headers out of the engine.
#pragma once

#include "platform/PcmSound.h"

#include <memory>
#include <string>

namespace tovrik::platform {

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Decodes the whole file at the file-system path. On failure returns null and puts a
    // description fit for a message box into errorText.
    virtual std::shared_ptr<const PcmSound> Decode(const std::string& path,
                                                   std::string& errorText) = 0;
};

}  // namespace tovrik::platform
