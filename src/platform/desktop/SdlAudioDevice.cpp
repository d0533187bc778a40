#include "platform/desktop/SdlAudioDevice.h"

#include "audio/AudioMixer.h"
#include "audio/PcmSound.h"

#include <SDL.h>
#include <fmt/format.h>

namespace tovrik::platform {

using audio::AudioMixer;
using audio::PcmSound;

namespace {

// About 23 ms a buffer: short enough for a click's sound, long enough not to starve.
constexpr Uint16 kBufferFrames = 1024;

// Runs on SDL's audio thread.
void SDLCALL PullFromMixer(void* userdata, Uint8* stream, int bytes) {
    const auto frames = static_cast<int64_t>(bytes) / static_cast<int64_t>(sizeof(float) * 2);
    static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioMixer& mixer, std::string& errorText) {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        errorText = fmt::format("no sound driver works: {}", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = PcmSound::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = PullFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the hardware's format behind the callback.
    m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_nDevice == 0) {
        errorText = fmt::format("the sound card cannot be opened ({} driver): {}",
                                SDL_GetCurrentAudioDriver(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_strDescription = fmt::format("{} driver, {} Hz stereo", SDL_GetCurrentAudioDriver(),
                                   obtained.freq);
    SDL_PauseAudioDevice(m_nDevice, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (!IsOpen()) return;
    // Returns only after the audio thread has finished its last callback.
    SDL_CloseAudioDevice(m_nDevice);
    m_nDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::IsLost() const {
    return IsOpen() && SDL_GetAudioDeviceStatus(m_nDevice) == SDL_AUDIO_STOPPED;
}

}  // namespace tovrik::platform
