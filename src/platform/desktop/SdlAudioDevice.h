// The desktop's sound card through SDL audio: 44100 Hz stereo float, SDL converting to whatever the
// hardware takes. Opening starts SDL's audio subsystem and closing stops it again, so that a later
// attempt looks at the drivers afresh (a sound server that started meanwhile is found).
#pragma once

#include "audio/AudioDevice.h"

#include <cstdint>

namespace tovrik::platform {

class SdlAudioDevice final : public audio::AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(audio::AudioMixer& mixer, std::string& errorText) override;
    void Close() override;
    bool IsOpen() const override { return m_nDevice != 0; }
    bool IsLost() const override;
    std::string Describe() const override { return m_strDescription; }

private:
    uint32_t m_nDevice = 0;
    std::string m_strDescription;
};

}  // namespace tovrik::platform
