// The mixer: every player's voice summed into 44100 Hz stereo float.
//
// Two things may drive it. An open sound card pulls through Mix on its own thread; without one
// (headless, no sound card, a lost device) the clock drives it: before each engine call the mixer
// mixes, into nothing, as many frames as the clock has moved since it took over. Either way a
// voice's position and completion follow the time that passed, so the game goes on in step when
// silent. Voices are touched only under the mixer's mutex: the engine thread takes it through
// LockAndCatchUp, the device thread in Mix.
#pragma once

#include "audio/AudioVoice.h"
#include "core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tovrik::audio {

class AudioMixer {
public:
    // The clock drives the mixer while no device pulls; it must outlive the mixer or be detached.
    explicit AudioMixer(const Clock& clock);

    std::shared_ptr<AudioVoice> AddVoice();
    void RemoveVoice(const std::shared_ptr<AudioVoice>& voice);

    // Device thread: writes frames stereo float frames (interleaved) into out.
    void Mix(float* out, int64_t frames);

    // Engine thread: brings clock-driven playback up to the present and returns the lock that
    // guards every voice.
    std::unique_lock<std::mutex> LockAndCatchUp();

    // Engine thread: a device is about to pull; time up to now is mixed by the clock first.
    void HandOverToDevice();
    // Engine thread: no device pulls any longer; the clock drives from sinceMs (a moment not after
    // now), so time spent in a failed attempt to open a device is not lost.
    void HandOverToClock(int64_t sinceMs);
    // After this the clock no longer drives (its owner is going away); voices keep their places.
    void DetachClock();

    // Engine thread: the lock alone, without bringing playback up to date.
    std::unique_lock<std::mutex> Lock();
    // While the clock drives, what each running voice of a streamed sound is about to read is
    // decoded through feed (called under the lock, on the engine thread) before it is mixed.
    using Feed = std::function<void(const PcmSound& sound, FrameSpan frames)>;
    void SetFeed(Feed feed);
    // Under the lock: for each voice holding sound, the frames it reads from where it stands over
    // aheadFrames more output frames.
    std::vector<FrameSpan> ReadersLocked(const PcmSound& sound, int64_t aheadFrames) const;

private:
    void CatchUpLocked();
    bool AnyRunningLocked() const;
    void FeedLocked(int64_t frames);
    void MixLocked(float* out, int64_t frames);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<AudioVoice>> m_colVoices;
    const Clock* m_ptrClock;
    bool m_bDeviceDriven = false;
    // Clock-driven mixing: frames mixed since the clock took over at m_nClockBaseMs.
    int64_t m_nClockBaseMs;
    int64_t m_nClockFrames = 0;
    std::vector<float> m_colScratch;
    Feed m_feed;
};

}  // namespace tovrik::audio
