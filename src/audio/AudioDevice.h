// The sound card as the media system sees it: once open, it pulls mixed PCM from the mixer on its
// own thread (AudioMixer::Mix) until closed. It may go away while open (unplugged, server gone);
// the media system notices through IsLost and then drives the mixer by the clock instead.
#pragma once

#include <string>

namespace tovrik::audio {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the default output for 44100 Hz stereo float and starts pulling from mixer, which must
    // outlive the open device. On failure returns false with a description in errorText.
    virtual bool Open(AudioMixer& mixer, std::string& errorText) = 0;
    // Stops pulling; when Close returns, the mixer is no longer called. Closing a closed device
    // does nothing.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // True when the open device stopped working and will not pull again.
    virtual bool IsLost() const = 0;
    // A short name of the output in use (driver and device), for reports.
    virtual std::string Describe() const = 0;
};

}  // namespace tovrik::audio
