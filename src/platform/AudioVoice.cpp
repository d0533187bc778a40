/*
 * Plays one shared PcmSound into a stereo float mix. SetSound resets position, rate, volume and
 * balance, while Run, Pause and Stop change only the state. While running, MixInto adds
 * interpolated samples scaled by the gains that UpdateGains derives from volume and balance,
 * advancing a fractional frame position by the rate. Without a sound the voice stays Empty and the
 * setters do nothing.
 */
#include "platform/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace tovrik::platform {

void AudioVoice::SetSound(std::shared_ptr<const PcmSound> sound) {
    m_ptrSound = std::move(sound);
    // Stopped, not Running: a new sound waits for Run.
    m_state = m_ptrSound ? PlayerState::Stopped : PlayerState::Empty;
    m_dPositionFrames = 0.0;
    m_dRate = 1.0;
    m_nVolume = kFullVolume;
    m_nBalance = 0;
    UpdateGains();
}

void AudioVoice::Run() {
    // An Empty voice never runs, so MixInto never reads a missing sound.
    if (m_state != PlayerState::Empty) m_state = PlayerState::Running;
}

void AudioVoice::Pause() {
    if (m_state != PlayerState::Empty) m_state = PlayerState::Paused;
}

void AudioVoice::Stop() {
    if (m_state != PlayerState::Empty) m_state = PlayerState::Stopped;
}

double AudioVoice::GetPositionSeconds() const {
    return m_dPositionFrames / PcmSound::kSampleRate;
}

void AudioVoice::SetPositionSeconds(double seconds) {
    if (!m_ptrSound) return;
    if (std::isnan(seconds)) seconds = 0.0;
    const double frames = seconds * PcmSound::kSampleRate;
    // Clamped to the claimed length, so on a growing sound the position may lie past the decoded
    // frames.
    m_dPositionFrames = std::clamp(frames, 0.0, static_cast<double>(m_ptrSound->LengthFrames()));
}

double AudioVoice::GetDurationSeconds() const {
    return m_ptrSound ? m_ptrSound->Seconds() : 0.0;
}

void AudioVoice::SetRate(double rate) {
    if (!m_ptrSound || std::isnan(rate)) return;
    m_dRate = std::clamp(rate, kMinRate, kMaxRate);
}

void AudioVoice::SetVolume(int32_t volume) {
    if (!m_ptrSound) return;
    m_nVolume = std::clamp(volume, kSilentVolume, kFullVolume);
    UpdateGains();
}

void AudioVoice::SetBalance(int32_t balance) {
    if (!m_ptrSound) return;
    m_nBalance = std::clamp(balance, -kBalanceLimit, kBalanceLimit);
    UpdateGains();
}

float AudioVoice::AttenuationToGain(int32_t hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= kSilentVolume) return 0.0F;
    // Example: -2000 gives 10^(-2000/2000) = 0.1; 0 gives gain 1.
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

// Balance attenuates only the far side: to the right (positive) lowers the left channel.
void AudioVoice::UpdateGains() {
    // Example: volume 0, balance 500: left gets -500, gain about 0.56; right gets 0, gain 1.
    m_fGainLeft = AttenuationToGain(m_nVolume - std::max(m_nBalance, 0));
    m_fGainRight = AttenuationToGain(m_nVolume + std::min(m_nBalance, 0));
}

int64_t AudioVoice::FramesNeededFor(int64_t frames) const {
    // The source frame position that mixing this many output frames reaches at the current rate,
    // plus two frames for the interpolation.
    return static_cast<int64_t>(m_dPositionFrames + static_cast<double>(frames) * m_dRate) + 2;
}

void AudioVoice::MixInto(float* out, int64_t frames) {
    if (m_state != PlayerState::Running) return;
    const int16_t* samples = m_ptrSound->m_colSamples.data();
    const int64_t length = m_ptrSound->Frames();
    // A sound still being decoded plays up to the last frame that has a decoded successor; past
    // that it waits (the card outran the decoding) and does not end.
    const int64_t playable = m_ptrSound->m_bGrowing ? length - 1 : length;
    // Folds the 16-bit to -1..1 scaling into each channel's gain.
    const float left = m_fGainLeft / 32768.0F;
    const float right = m_fGainRight / 32768.0F;
    for (int64_t i = 0; i < frames && m_dPositionFrames < static_cast<double>(playable); ++i) {
        // Linear interpolation between the two source frames around the position.
        const auto index = static_cast<int64_t>(m_dPositionFrames);
        // At the last frame next is the frame itself, so reads stay inside the samples.
        const auto next = std::min(index + 1, length - 1);
        const auto frac = static_cast<float>(m_dPositionFrames - static_cast<double>(index));
        const float l0 = samples[2 * index];
        const float r0 = samples[2 * index + 1];
        out[2 * i] += (l0 + (samples[2 * next] - l0) * frac) * left;
        out[2 * i + 1] += (r0 + (samples[2 * next + 1] - r0) * frac) * right;
        m_dPositionFrames += m_dRate;
    }
    // Only a complete sound ends: the position is pinned at the length and the state becomes
    // Completed, so later calls add nothing.
    if (!m_ptrSound->m_bGrowing && m_dPositionFrames >= static_cast<double>(length)) {
        m_dPositionFrames = static_cast<double>(length);
        m_state = PlayerState::Completed;
    }
}

}  // namespace tovrik::platform
