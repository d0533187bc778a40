/*
 * Builds the mixer, the sound cache and the optional sound card, and wires the mixer's feed to the
 * cache so that clock-driven catch-up decodes streamed frames before mixing them. Service runs the
 * cache's decode-ahead, drops a lost card, retries a missing one on a doubling delay and catches
 * the mixer up to the clock. Each card attempt hands the mixer to the device first; if the attempt
 * fails, the mixer goes back to the clock from the moment the attempt started.
 */
#include "audio/MediaSystem.h"

#include "audio/AudioMixer.h"
#include "audio/SoundCache.h"
#include "core/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovrik::audio {
namespace {

constexpr double kBeepSeconds = 0.15;
constexpr double kBeepHz = 880.0;
constexpr double kBeepAmplitude = 0.25;
// Fading in and out keeps the tone from clicking.
constexpr double kBeepFadeSeconds = 0.01;

std::shared_ptr<const PcmSound> MakeBeep() {
    auto sound = std::make_shared<PcmSound>();
    // 0.15 s gives 6615 frames, faded over 441 frames at each end; for example, frame 220 plays at
    // about half strength.
    const auto frames = static_cast<int64_t>(kBeepSeconds * PcmSound::kSampleRate);
    const double fadeFrames = kBeepFadeSeconds * PcmSound::kSampleRate;
    sound->m_colSamples.reserve(static_cast<size_t>(frames) * PcmSound::kChannels);
    for (int64_t i = 0; i < frames; ++i) {
        const double fade = std::min({1.0, i / fadeFrames, (frames - 1 - i) / fadeFrames});
        const double phase = 2.0 * std::numbers::pi * kBeepHz * i / PcmSound::kSampleRate;
        const auto sample = static_cast<int16_t>(std::lround(
            32767.0 * kBeepAmplitude * fade * std::sin(phase)));
        // The same sample goes to both channels, so the tone is centred.
        sound->m_colSamples.push_back(sample);
        sound->m_colSamples.push_back(sample);
    }
    return sound;
}

}  // namespace

MediaSystem::MediaSystem(const Clock& clock, std::unique_ptr<SoundDecoder> decoder,
                         std::unique_ptr<AudioDevice> device)
    : m_clock(clock),
      m_ptrMixer(std::make_shared<AudioMixer>(clock)),
      m_ptrSounds(std::make_shared<SoundCache>(std::move(decoder))),
      m_ptrDevice(std::move(device)),
      m_strOutput(m_ptrDevice ? "no sound card opened yet" : "no sound card (headless)") {
    // Only the engine thread mixes by the clock, and the cache is the engine thread's.
    m_ptrMixer->SetFeed([sounds = m_ptrSounds.get(), mixer = m_ptrMixer.get()](const PcmSound& sound,
                                                                                FrameSpan frames) {
        sounds->DecodeFor(sound, frames, [mixer](const PcmSound& of, int64_t aheadFrames) {
            return mixer->ReadersLocked(of, aheadFrames);
        });
    });
    // A single stored player replays the beep, so Beep restarts it instead of starting another.
    m_ptrBeepPlayer = CreatePlayer();
    m_ptrBeepPlayer->Load(MakeBeep(), "beep");
    if (m_ptrDevice) TryOpenDevice();
}

MediaSystem::~MediaSystem() {
    // The card stops pulling before the mixer can go; players that outlive us then stand still.
    if (m_ptrDevice) m_ptrDevice->Close();
    m_ptrMixer->DetachClock();
    // Dropping the feed leaves the mixer with no pointer into this system's cache through it.
    m_ptrMixer->SetFeed({});
}

std::unique_ptr<MediaPlayer> MediaSystem::CreatePlayer() {
    return std::make_unique<MediaPlayer>(m_ptrMixer, m_ptrSounds);
}

void MediaSystem::Beep() {
    m_ptrBeepPlayer->SetPosition(0.0);
    m_ptrBeepPlayer->Run();
}

void MediaSystem::Service() {
    m_ptrSounds->DecodeAhead([this] { return m_ptrMixer->Lock(); },
                             [this](const PcmSound& sound, int64_t aheadFrames) {
                                 return m_ptrMixer->ReadersLocked(sound, aheadFrames);
                             });
    if (!m_ptrDevice) return;
    // Dropping the card sets the next attempt 2000 ms ahead, so the check below does not retry at
    // once.
    if (m_bDeviceOpen && m_ptrDevice->IsLost()) DropLostDevice();
    if (!m_bDeviceOpen && m_clock.NowMs() >= m_nNextAttemptMs) {
        TryOpenDevice();
    }
    // Clock-driven playback is brought up to date here too, so that the work is spread out.
    m_ptrMixer->LockAndCatchUp();
}

void MediaSystem::TryOpenDevice() {
    // Taken before the handover so that, on failure, the time spent inside Open is mixed by the
    // clock afterwards.
    const int64_t attemptMs = m_clock.NowMs();
    std::string errorText;
    // The clock stops driving before Open sets the card's thread pulling, so catch-up does not
    // advance voices the card is also advancing.
    m_ptrMixer->HandOverToDevice();
    if (!m_ptrDevice->Open(*m_ptrMixer, errorText)) {
        m_ptrMixer->HandOverToClock(attemptMs);
        m_nNextAttemptMs = attemptMs + m_nRetryDelayMs;
        // The waits between tries grow 2000, 4000, 8000, 16000, 32000 ms and then stay at 60000
        // ms.
        m_nRetryDelayMs = std::min(m_nRetryDelayMs * 2, kLongestRetryMs);
        m_strOutput = errorText;
        if (!m_bFailureReported) {
            diag::Warn("no sound output, the game goes on silently: {}", errorText);
            m_bFailureReported = true;
        }
        return;
    }
    m_bDeviceOpen = true;
    m_bFailureReported = false;
    m_nRetryDelayMs = kFirstRetryMs;
    m_strOutput = m_ptrDevice->Describe();
    diag::Report(Severity::Progress, fmt::format("sound output: {}", m_strOutput));
}

void MediaSystem::DropLostDevice() {
    m_ptrDevice->Close();
    m_ptrMixer->HandOverToClock(m_clock.NowMs());
    m_bDeviceOpen = false;
    m_strOutput = "the sound card went away";
    diag::Warn("the sound output went away, the game goes on silently until it returns");
    m_bFailureReported = true;
    m_nNextAttemptMs = m_clock.NowMs() + kFirstRetryMs;
    // The retry due in 2000 ms keeps kFirstRetryMs; if that retry fails too, the next wait is
    // already doubled.
    m_nRetryDelayMs = kFirstRetryMs * 2;
}

}  // namespace tovrik::audio
