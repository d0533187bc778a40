// Decoded sounds by file: each file is decoded once and its PCM shared by every player that loads
// it. An entry is decoded again when the file's size or modification time changed. Beyond a budget
// of bytes held, the least recently loaded sounds that no player holds are dropped.
//
// Short sounds (effects) are decoded whole when loaded. Longer ones (voices, music) are streamed, so
// that loading a screen or starting a voice waits for its first second only: a head at load, then
// block after block as they play, ahead of the card by DecodeAhead (never more than kAheadFrames
// beyond where a player reads), or on demand while the clock drives the mixer (DecodeFor), so that
// what is heard and when a sound ends are the same either way. Of such a sound only its head and
// the blocks its players are about to read are kept; when a player goes back to frames no longer
// held (a tune played again, an earlier position, another player), the file is decoded again up to
// them (on from the nearest decoding before them, or from its start), to the same samples. Engine
// thread only.
#pragma once

#include "audio/PcmSound.h"
#include "audio/SoundDecoder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovrik::audio {

class SoundCache {
public:
    // What the decoded sounds may take (about 45 s of sound) before those no player holds go: one
    // that went is decoded again when it is next loaded, while keeping every sound the game ever
    // played would let its memory climb for as long as new sounds are heard.
    static constexpr size_t kDefaultBudgetBytes = size_t{8} * 1024 * 1024;
    // Sounds the file says are longer than this are streamed: the effects stay whole, the voices
    // (three to nine seconds) and the music stream.
    static constexpr int64_t kWholeFrames = int64_t{2} * PcmSound::kSampleRate;
    // What is decoded of such a sound when it is loaded; it stays as long as the sound, so that
    // playing it again starts at once.
    static constexpr int64_t kHeadFrames = PcmSound::kSampleRate;
    // What each step of decoding adds at least.
    static constexpr int64_t kBlockFrames = PcmSound::kBlockFrames;
    // How far DecodeAhead runs ahead of each player: room for a slow turn of the event loop,
    // without holding a whole tune of minutes.
    static constexpr int64_t kAheadFrames = int64_t{15} * PcmSound::kSampleRate;
    // A decoder gives whole packets, so a step may go past what was asked by this much.
    static constexpr int64_t kSampleSlack = 16384;

    explicit SoundCache(std::unique_ptr<SoundDecoder> decoder,
                        size_t budgetBytes = kDefaultBudgetBytes);

    // The PCM of the file at the file-system path; null with a description in errorText when it
    // cannot be decoded (failures are not cached: the file may be mended).
    std::shared_ptr<const PcmSound> Get(const std::string& path, std::string& errorText);

    // Under the mixer's lock: for each player holding the sound, the frames it reads from where it
    // stands until it has played aheadFrames further.
    using Readers = std::function<std::vector<FrameSpan>(const PcmSound& sound, int64_t aheadFrames)>;
    // For every streamed sound: lets go of the blocks that none of its players is about to read, and
    // decodes one more step for each player that will soon read frames not held. Steps are decoded
    // outside the lock that lockMixer returns and added under it.
    void DecodeAhead(const std::function<std::unique_lock<std::mutex>()>& lockMixer, const Readers& readers);
    // Under the mixer's lock, with no sound card pulling: decodes what is not held of the frames a
    // player reads next (up to the sound's end), letting go first of what no player reads soon.
    void DecodeFor(const PcmSound& sound, FrameSpan frames, const Readers& readers);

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
    // A decoding of a streamed sound's file, and the frame it gives next.
    struct Cursor {
        std::unique_ptr<SoundStream> ptrStream;
        int64_t nFrame = 0;
    };
    // A streamed sound; it goes when no player and no entry holds the sound.
    struct Streamed {
        std::weak_ptr<PcmSound> ptrSound;
        std::string strPath;
        FileStamp stamp;
        std::vector<Cursor> colCursors;
        // Why the sound ends early was said: a tune that loops meets the same fault at every round.
        bool bEndReported = false;
    };
    using Blocks = std::vector<std::vector<int16_t>>;

    static FileStamp StampOf(const std::string& path);
    std::shared_ptr<const PcmSound> Decode(const std::string& path, const FileStamp& stamp, std::string& errorText);
    Streamed* Find(const PcmSound& sound);
    // Where decoding must start for the frames of span that are not held, at the end of what their
    // block holds; none when all of them (up to the sound's end) are held.
    static std::optional<int64_t> DecodeStart(const PcmSound& sound, FrameSpan span);
    // Decodes into samples at least frames from the frame from on; when the file ends on the way
    // (or fails, reported), the frame where the sound ends.
    std::optional<int64_t> DecodeStep(Streamed& streamed, int64_t from, int64_t frames,
                                      std::vector<int16_t>& samples);
    static std::optional<size_t> NearestBefore(const std::vector<Cursor>& cursors, int64_t from);
    // The cursor nearest before from, or one newly opened at the file's start; null when the file
    // cannot be decoded again.
    Cursor* CursorFor(Streamed& streamed, int64_t from);
    // Warns why a streamed sound ends early, once for the sound.
    static void ReportEnd(Streamed& streamed, std::string_view why);
    // Keeps for each player only the cursor it will decode on from.
    static void CloseUnused(Streamed& streamed, const PcmSound& sound, const std::vector<FrameSpan>& readers);
    // Adds the samples of the frames from from on to the blocks that continue there.
    static void Store(PcmSound& sound, int64_t from, const std::vector<int16_t>& samples);
    // Moves the blocks that none of the readers is about to read into dropped.
    static void DropUnread(PcmSound& sound, const std::vector<FrameSpan>& readers, Blocks& dropped);
    static void SettleEnd(PcmSound& sound, int64_t frames);
    void EvictOverBudget();

    std::unique_ptr<SoundDecoder> m_ptrDecoder;
    size_t m_nBudgetBytes;
    std::unordered_map<std::string, Entry> m_colEntries;
    std::vector<Streamed> m_colStreamed;
    uint64_t m_nUseCounter = 0;
};

}  // namespace tovrik::audio
