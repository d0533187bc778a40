// The media service: makes players, owns the mixer, the cache of decoded sounds and the sound card.
//
// With a sound card the card's thread drives the mixer; without one (headless, no card, a card
// that went away) the clock drives it, so positions and completion keep time while silent.
// Service() is called by the event loop on each turn: it decodes the next block of long sounds that
// are streamed as they play (and lets go of what their players passed), notices a lost card and
// tries to open one again, first kFirstRetryMs after the failure, then waiting twice as long after each failed try,
// up to kLongestRetryMs. A missing or lost card is reported once, not on every try. Engine thread
// only.
#pragma once

#include "audio/AudioDevice.h"
#include "audio/MediaPlayer.h"
#include "audio/SoundDecoder.h"
#include "core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik::audio {

class AudioMixer;
class SoundCache;

class MediaSystem {
public:
    static constexpr int64_t kFirstRetryMs = 2000;
    static constexpr int64_t kLongestRetryMs = 60000;

    // device may be null (the headless backend): the clock then always drives. The clock must
    // outlive the media system; players may outlive it.
    MediaSystem(const Clock& clock, std::unique_ptr<SoundDecoder> decoder,
                std::unique_ptr<AudioDevice> device);
    ~MediaSystem();
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;

    std::unique_ptr<MediaPlayer> CreatePlayer();

    // The dialogs' short, soft tone; a beep while one sounds starts it again.
    void Beep();

    // Keeps the sound card in order and long sounds decoded ahead; cheap enough for every turn of
    // the event loop.
    void Service();

    // Whether a sound card pulls the mixer now.
    bool HasOutput() const { return m_bDeviceOpen; }
    // The card in use, or why there is none.
    const std::string& DescribeOutput() const { return m_strOutput; }

    SoundCache& Sounds() { return *m_ptrSounds; }

private:
    void TryOpenDevice();
    void DropLostDevice();

    const Clock& m_clock;
    std::shared_ptr<AudioMixer> m_ptrMixer;
    std::shared_ptr<SoundCache> m_ptrSounds;
    std::unique_ptr<AudioDevice> m_ptrDevice;
    std::unique_ptr<MediaPlayer> m_ptrBeepPlayer;
    bool m_bDeviceOpen = false;
    // Failures are reported once until the card works again, not on every retry.
    bool m_bFailureReported = false;
    // When to try the card again, and how long to wait after that try if it fails too.
    int64_t m_nNextAttemptMs = 0;
    int64_t m_nRetryDelayMs = kFirstRetryMs;
    std::string m_strOutput;
};

}  // namespace tovrik::audio
