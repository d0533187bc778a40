// One player's playback inside the mixer: the shared PCM, a position in source frames, the rate and
// the two channel gains made from volume and balance.
//
// A voice is not thread-safe: the mixer guards every voice with its own mutex. Playing moves the
// position by the rate for each output frame (a tape: rate changes pitch and speed together) and
// turns the voice Completed the moment the position passes the last frame. Where its sound holds no
// frames yet, the voice waits.
#pragma once

#include "audio/PcmSound.h"
#include "audio/PlayerState.h"

#include <cstdint>
#include <memory>

namespace tovrik::audio {

class AudioVoice {
public:
    // Volume and balance in hundredths of a decibel.
    static constexpr int32_t kSilentVolume = -10000;
    static constexpr int32_t kFullVolume = 0;
    static constexpr int32_t kBalanceLimit = 10000;
    static constexpr double kMinRate = 0.1;
    static constexpr double kMaxRate = 16.0;

    // Starts afresh with sound (or Empty without one): stopped at 0, rate 1, full volume, centred.
    void SetSound(std::shared_ptr<const PcmSound> sound);
    const std::shared_ptr<const PcmSound>& GetSound() const { return m_ptrSound; }

    PlayerState GetState() const { return m_state; }
    // Each does nothing on an empty voice; the position stays where it is.
    void Run();
    void Pause();
    void Stop();

    double GetPositionSeconds() const;
    // Clamped to 0 .. duration; a value that is not a number means 0.
    void SetPositionSeconds(double seconds);
    double GetDurationSeconds() const;

    double GetRate() const { return m_dRate; }
    // Clamped to kMinRate .. kMaxRate; a value that is not a number leaves the rate as it is.
    void SetRate(double rate);

    int32_t GetVolume() const { return m_nVolume; }
    void SetVolume(int32_t volume);
    int32_t GetBalance() const { return m_nBalance; }
    void SetBalance(int32_t balance);

    float GetLeftGain() const { return m_fGainLeft; }
    float GetRightGain() const { return m_fGainRight; }

    // Adds up to frames stereo float frames of a running voice to out and advances it.
    void MixInto(float* out, int64_t frames);
    // The frames of its sound the voice reads to mix the next frames.
    FrameSpan FramesReadFor(int64_t frames) const;

    // Linear gain of an attenuation in hundredths of a decibel; kSilentVolume and below give 0.
    static float AttenuationToGain(int32_t hundredthsOfDecibel);

private:
    void UpdateGains();

    std::shared_ptr<const PcmSound> m_ptrSound;
    PlayerState m_state = PlayerState::Empty;
    double m_dPositionFrames = 0.0;
    double m_dRate = 1.0;
    int32_t m_nVolume = kFullVolume;
    int32_t m_nBalance = 0;
    float m_fGainLeft = 1.0F;
    float m_fGainRight = 1.0F;
};

}  // namespace tovrik::audio
