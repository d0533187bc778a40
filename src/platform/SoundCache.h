// Decoded sounds by file: each file is decoded once and its PCM shared by every player that loads
// it. An entry is decoded again when the file's size or modification time changed. Beyond a budget
// of bytes, the least recently loaded sounds that no player holds are dropped.
//
// Short sounds are decoded whole when loaded. Longer ones (music) are decoded as they play: a head
// at load, then block after block, ahead of the card by DecodeAhead (never more than kAheadFrames
// beyond what a player will read next), or on demand while the clock drives the mixer (GrowTo), so
// that what is heard and when a sound ends are the same either way.
// Engine thread only.
#pragma once

#include "platform/PcmSound.h"
#include "platform/SoundDecoder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovrik::platform {

class SoundCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t{32} * 1024 * 1024;
    // Sounds the file says are longer than this are decoded as they play.
    static constexpr int64_t kWholeFrames = int64_t{10} * PcmSound::kSampleRate;
    // What is decoded of such a sound when it is loaded, and in each step after.
    static constexpr int64_t kHeadFrames = PcmSound::kSampleRate;
    static constexpr int64_t kBlockFrames = PcmSound::kSampleRate / 2;
    // How far DecodeAhead runs ahead of the furthest player: room for a slow turn of the event
    // loop, without holding a whole tune of minutes from its first seconds on.
    static constexpr int64_t kAheadFrames = int64_t{15} * PcmSound::kSampleRate;
    // A decoder gives whole packets, so a step may go past what was asked by this much.
    static constexpr int64_t kSampleSlack = 16384;

    explicit SoundCache(std::unique_ptr<SoundDecoder> decoder,
                        size_t budgetBytes = kDefaultBudgetBytes);

    // The PCM of the file at the file-system path; null with a description in errorText when it
    // cannot be decoded (failures are not cached: the file may be mended).
    std::shared_ptr<const PcmSound> Get(const std::string& path, std::string& errorText);

    // Under the mixer's lock: the frames of the sound that its players will have read once they
    // played aheadFrames further (0 when no player holds it).
    using FramesWanted = std::function<int64_t(const PcmSound& sound, int64_t aheadFrames)>;
    // Decodes one more block of every sound still growing that its players want further; the block
    // is decoded outside the lock that lockMixer returns and appended under it.
    void DecodeAhead(const std::function<std::unique_lock<std::mutex>()>& lockMixer, const FramesWanted& wanted);
    // Under the mixer's lock, with no sound card pulling: decodes the sound up to at least frames
    // (or its end).
    void GrowTo(const PcmSound& sound, int64_t frames);

    size_t Count() const { return m_colEntries.size(); }
    size_t Bytes() const;

private:
    struct FileStamp {
        uintmax_t nSize = 0;
        std::filesystem::file_time_type time;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        std::shared_ptr<const PcmSound> ptrSound;
        FileStamp stamp;
        uint64_t nLastUse = 0;
    };
    // A sound being decoded as it plays; it goes when no player and no entry holds the sound.
    struct Growing {
        std::weak_ptr<PcmSound> ptrSound;
        std::unique_ptr<SoundStream> ptrStream;
    };

    static FileStamp StampOf(const std::string& path);
    std::shared_ptr<const PcmSound> DecodeHead(std::unique_ptr<SoundStream> stream, std::string& errorText);
    // Marks the end of a growing sound that the stream reached; reports a failure on the way.
    static void EndGrowth(PcmSound& sound, const Growing& growing);
    static bool IsFarEnough(const PcmSound& sound, const std::function<std::unique_lock<std::mutex>()>& lockMixer,
                            const FramesWanted& wanted);
    void EvictOverBudget();

    std::unique_ptr<SoundDecoder> m_ptrDecoder;
    size_t m_nBudgetBytes;
    std::unordered_map<std::string, Entry> m_colEntries;
    std::vector<Growing> m_colGrowing;
    uint64_t m_nUseCounter = 0;
};

}  // namespace tovrik::platform
