/*
 * Sums every voice into interleaved stereo float under one mutex, driven either by the device
 * thread through Mix or, between device sessions, by the engine thread catching up to the clock.
 * Each engine entry point takes the mutex and catches up before touching voices. HandOverToDevice
 * and HandOverToClock switch the driver, and DetachClock ends clock driving for good. Clock
 * catch-up feeds streamed sounds before mixing each chunk into a scratch buffer whose contents are
 * thrown away.
 */
#include "audio/AudioMixer.h"

#include <algorithm>

namespace tovrik::audio {
namespace {

// Largest chunk mixed per catch-up step; the scratch buffer holds twice this many floats, one per
// channel.
constexpr int64_t kScratchFrames = 1024;

}  // namespace

AudioMixer::AudioMixer(const Clock& clock)
    : m_ptrClock(&clock), m_nClockBaseMs(clock.NowMs()), m_colScratch(kScratchFrames * 2) {}

std::shared_ptr<AudioVoice> AudioMixer::AddVoice() {
    auto lock = LockAndCatchUp();
    auto voice = std::make_shared<AudioVoice>();
    m_colVoices.push_back(voice);
    return voice;
}

void AudioMixer::RemoveVoice(const std::shared_ptr<AudioVoice>& voice) {
    auto lock = LockAndCatchUp();
    std::erase(m_colVoices, voice);
}

void AudioMixer::Mix(float* out, int64_t frames) {
    std::lock_guard lock(m_mutex);
    MixLocked(out, frames);
}

std::unique_lock<std::mutex> AudioMixer::LockAndCatchUp() {
    std::unique_lock lock(m_mutex);
    CatchUpLocked();
    return lock;
}

void AudioMixer::HandOverToDevice() {
    std::lock_guard lock(m_mutex);
    CatchUpLocked();
    m_bDeviceDriven = true;
}

void AudioMixer::HandOverToClock(int64_t sinceMs) {
    std::lock_guard lock(m_mutex);
    m_bDeviceDriven = false;
    m_nClockBaseMs = sinceMs;
    m_nClockFrames = 0;
}

void AudioMixer::DetachClock() {
    std::lock_guard lock(m_mutex);
    CatchUpLocked();
    m_ptrClock = nullptr;
}

void AudioMixer::CatchUpLocked() {
    if (m_ptrClock == nullptr || m_bDeviceDriven) return;
    // Frames owed since the base: for example, 500 ms later gives 500 * 44100 / 1000 = 22050,
    // mixed as 21 chunks of 1024 and one of 546.
    const int64_t due = (m_ptrClock->NowMs() - m_nClockBaseMs) * PcmSound::kSampleRate / 1000;
    // Once nothing runs there is nothing to hear or to advance.
    while (m_nClockFrames < due && AnyRunningLocked()) {
        const int64_t frames = std::min(due - m_nClockFrames, kScratchFrames);
        FeedLocked(frames);
        MixLocked(m_colScratch.data(), frames);
        m_nClockFrames += frames;
    }
    // Time skipped because nothing ran is not owed, so a voice run later starts from now rather
    // than working off a backlog.
    m_nClockFrames = due;
}

std::unique_lock<std::mutex> AudioMixer::Lock() { return std::unique_lock(m_mutex); }

void AudioMixer::SetFeed(Feed feed) {
    std::lock_guard lock(m_mutex);
    m_feed = std::move(feed);
}

void AudioMixer::FeedLocked(int64_t frames) {
    if (!m_feed) return;
    for (const auto& voice : m_colVoices) {
        const std::shared_ptr<const PcmSound>& sound = voice->GetSound();
        if (voice->GetState() == PlayerState::Running && sound && sound->m_bStreamed) {
            m_feed(*sound, voice->FramesReadFor(frames));
        }
    }
}

std::vector<FrameSpan> AudioMixer::ReadersLocked(const PcmSound& sound, int64_t aheadFrames) const {
    std::vector<FrameSpan> readers;
    for (const auto& voice : m_colVoices) {
        if (voice->GetSound().get() == &sound) readers.push_back(voice->FramesReadFor(aheadFrames));
    }
    return readers;
}

bool AudioMixer::AnyRunningLocked() const {
    return std::ranges::any_of(m_colVoices, [](const auto& voice) {
        return voice->GetState() == PlayerState::Running;
    });
}

void AudioMixer::MixLocked(float* out, int64_t frames) {
    // Starting from silence means each call overwrites out; the sum of all voices is then clamped
    // to -1 .. 1.
    std::fill_n(out, frames * 2, 0.0F);
    for (const auto& voice : m_colVoices) voice->MixInto(out, frames);
    for (int64_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0F, 1.0F);
}

}  // namespace tovrik::audio
