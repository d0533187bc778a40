// Turns a sound file into PCM, block by block. The desktop and the headless backend decode alike
// (through FFmpeg); the interface keeps codec headers out of the engine.
#pragma once

#include "audio/PcmSound.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tovrik::audio {

// One open sound file, decoded in the mixer's PCM format as far as asked.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Appends the next frames, at least the given number unless the sound ends first (interleaved
    // samples). False once the sound has ended: nothing more follows; Error() then says whether
    // the decoding failed.
    virtual bool DecodeMore(std::vector<int16_t>& samples, int64_t frames) = 0;
    // The length the file claims, in frames of the mixer's rate; 0 when it claims none.
    virtual int64_t ExpectedFrames() const = 0;
    // Why the decoding failed, fit for a message box; empty while it has not.
    virtual const std::string& Error() const = 0;
};

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Opens the file at the file-system path. On failure returns null and puts a description fit
    // for a message box into errorText.
    virtual std::unique_ptr<SoundStream> Open(const std::string& path, std::string& errorText) = 0;
};

}  // namespace tovrik::audio
