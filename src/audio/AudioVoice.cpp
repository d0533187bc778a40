#include "audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace tovrik::audio {
namespace {

// The samples of frame, looked up through held (the frames found last); null when not held.
const int16_t* FrameAt(const PcmSound& sound, PcmSound::HeldFrames& held, int64_t frame) {
    if (frame < held.nBegin || frame >= held.nEnd) held = sound.HeldAt(frame);
    return held.pSamples == nullptr ? nullptr : held.pSamples + (frame - held.nBegin) * PcmSound::kChannels;
}

}  // namespace

void AudioVoice::SetSound(std::shared_ptr<const PcmSound> sound) {
    m_ptrSound = std::move(sound);
    m_state = m_ptrSound ? PlayerState::Stopped : PlayerState::Empty;
    m_dPositionFrames = 0.0;
    m_dRate = 1.0;
    m_nVolume = kFullVolume;
    m_nBalance = 0;
    UpdateGains();
}

void AudioVoice::Run() {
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
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

// Balance attenuates only the far side: to the right (positive) lowers the left channel.
void AudioVoice::UpdateGains() {
    m_fGainLeft = AttenuationToGain(m_nVolume - std::max(m_nBalance, 0));
    m_fGainRight = AttenuationToGain(m_nVolume + std::min(m_nBalance, 0));
}

FrameSpan AudioVoice::FramesReadFor(int64_t frames) const {
    return {static_cast<int64_t>(m_dPositionFrames),
            static_cast<int64_t>(m_dPositionFrames + static_cast<double>(frames) * m_dRate) + 2};
}

void AudioVoice::MixInto(float* out, int64_t frames) {
    if (m_state != PlayerState::Running) return;
    const PcmSound& sound = *m_ptrSound;
    const int64_t length = sound.Frames();
    // A sound still being decoded plays up to the last frame that has a decoded successor; past
    // that, or where the frames are not held yet, it waits (the card outran the decoding) and does
    // not end.
    const int64_t playable = sound.m_bGrowing ? length - 1 : length;
    const float left = m_fGainLeft / 32768.0F;
    const float right = m_fGainRight / 32768.0F;
    PcmSound::HeldFrames held;
    for (int64_t i = 0; i < frames && m_dPositionFrames < static_cast<double>(playable); ++i) {
        // Linear interpolation between the two source frames around the position.
        const auto index = static_cast<int64_t>(m_dPositionFrames);
        const int16_t* at = FrameAt(sound, held, index);
        const int16_t* next = FrameAt(sound, held, std::min(index + 1, length - 1));
        if (at == nullptr || next == nullptr) break;
        const auto frac = static_cast<float>(m_dPositionFrames - static_cast<double>(index));
        const float l0 = at[0];
        const float r0 = at[1];
        out[2 * i] += (l0 + (next[0] - l0) * frac) * left;
        out[2 * i + 1] += (r0 + (next[1] - r0) * frac) * right;
        m_dPositionFrames += m_dRate;
    }
    if (!sound.m_bGrowing && m_dPositionFrames >= static_cast<double>(length)) {
        m_dPositionFrames = static_cast<double>(length);
        m_state = PlayerState::Completed;
    }
}

}  // namespace tovrik::audio
