#include "audio/SoundCache.h"

#include "core/Diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

namespace tovrik::audio {
namespace {

constexpr int64_t kBlockFrames = PcmSound::kBlockFrames;
static_assert(SoundCache::kHeadFrames % kBlockFrames == 0, "the head is whole blocks");
// Decoding up to where a player went back to goes in steps of this many frames, whose samples are
// let go at once.
constexpr int64_t kSkipFrames = 4 * kBlockFrames;

int64_t FramesIn(const std::vector<int16_t>& samples) {
    return static_cast<int64_t>(samples.size()) / PcmSound::kChannels;
}

// The first frame from frame on that the sound does not hold.
int64_t HeldRunEnd(const PcmSound& sound, int64_t frame) {
    for (;;) {
        const int64_t block = frame / kBlockFrames;
        const int64_t heldEnd = block * kBlockFrames + sound.HeldInBlock(block);
        if (frame >= heldEnd) return frame;
        frame = heldEnd;
    }
}

}  // namespace

// The cursor that gives the frame from or the nearest before it.
std::optional<size_t> SoundCache::NearestBefore(const std::vector<Cursor>& cursors, int64_t from) {
    std::optional<size_t> nearest;
    for (size_t i = 0; i < cursors.size(); ++i) {
        if (cursors[i].nFrame <= from && (!nearest || cursors[i].nFrame > cursors[*nearest].nFrame)) nearest = i;
    }
    return nearest;
}

SoundCache::SoundCache(std::unique_ptr<SoundDecoder> decoder, size_t budgetBytes)
    : m_ptrDecoder(std::move(decoder)), m_nBudgetBytes(budgetBytes) {}

std::shared_ptr<const PcmSound> SoundCache::Get(const std::string& path, std::string& errorText) {
    const FileStamp stamp = StampOf(path);
    auto found = m_colEntries.find(path);
    if (found != m_colEntries.end() && found->second.stamp == stamp) {
        found->second.nLastUse = ++m_nUseCounter;
        return found->second.ptrSound;
    }
    auto sound = Decode(path, stamp, errorText);
    if (!sound) {
        if (found != m_colEntries.end()) m_colEntries.erase(found);
        return nullptr;
    }
    m_colEntries[path] = Entry{sound, stamp, ++m_nUseCounter};
    EvictOverBudget();
    return sound;
}

// A short sound whole; of a long one the head, the rest to follow as it plays.
std::shared_ptr<const PcmSound> SoundCache::Decode(const std::string& path, const FileStamp& stamp,
                                                   std::string& errorText) {
    std::unique_ptr<SoundStream> stream = m_ptrDecoder->Open(path, errorText);
    if (!stream) return nullptr;
    auto sound = std::make_shared<PcmSound>();
    std::vector<int16_t>& samples = sound->m_colSamples;
    const int64_t expected = stream->ExpectedFrames();
    const bool streamed = expected > kWholeFrames;
    // Room up front for all of a short sound, or the head of a long one: samples are written once.
    const int64_t wanted = streamed ? kHeadFrames : kWholeFrames;
    if (expected > 0) {
        samples.reserve(static_cast<size_t>(std::min(expected, wanted) + kSampleSlack) * PcmSound::kChannels);
    }
    bool more = true;
    while (more && (!streamed || sound->Frames() < wanted)) more = stream->DecodeMore(samples, wanted);
    if (!stream->Error().empty()) {
        errorText = stream->Error();
        return nullptr;
    }
    if (!more) {
        // Room left over past an eighth is given back; less is not worth copying the sound for.
        if (samples.capacity() - samples.size() > samples.size() / 8) samples.shrink_to_fit();
        return sound;
    }
    // The head stays where it was decoded; what the last packet brought past it goes into blocks.
    const int64_t decoded = sound->Frames();
    const std::vector<int16_t> rest(samples.begin() + kHeadFrames * PcmSound::kChannels, samples.end());
    samples.resize(static_cast<size_t>(kHeadFrames) * PcmSound::kChannels);
    sound->m_bStreamed = true;
    sound->m_bGrowing = true;
    sound->m_nExpectedFrames = expected;
    sound->m_colBlocks.reserve(static_cast<size_t>((expected + kSampleSlack) / kBlockFrames + 1));
    Store(*sound, kHeadFrames, rest);
    std::vector<Cursor> cursors;
    cursors.push_back(Cursor{std::move(stream), decoded});
    m_colStreamed.push_back(Streamed{sound, path, stamp, std::move(cursors)});
    return sound;
}

SoundCache::Streamed* SoundCache::Find(const PcmSound& sound) {
    const auto found = std::find_if(m_colStreamed.begin(), m_colStreamed.end(), [&](const Streamed& streamed) {
        return streamed.ptrSound.lock().get() == &sound;
    });
    return found == m_colStreamed.end() ? nullptr : &*found;
}

std::optional<int64_t> SoundCache::DecodeStart(const PcmSound& sound, FrameSpan span) {
    const int64_t missing = HeldRunEnd(sound, span.nBegin);
    if (missing >= span.nEnd || (!sound.m_bGrowing && missing >= sound.Frames())) return std::nullopt;
    const int64_t block = missing / kBlockFrames;
    return block * kBlockFrames + sound.HeldInBlock(block);
}

std::optional<int64_t> SoundCache::DecodeStep(Streamed& streamed, int64_t from, int64_t frames,
                                              std::vector<int16_t>& samples) {
    samples.clear();
    samples.reserve(static_cast<size_t>(std::min(frames, kSkipFrames) + kSampleSlack) * PcmSound::kChannels);
    Cursor* cursor = CursorFor(streamed, from);
    if (cursor == nullptr) return from;
    // The frame of the first of samples; what lies before from is decoded only to get there.
    int64_t at = cursor->nFrame;
    bool more = true;
    while (more && at + FramesIn(samples) < from + frames) {
        more = cursor->ptrStream->DecodeMore(samples, std::min(from + frames - at - FramesIn(samples), kSkipFrames));
        const int64_t passed = std::min(from - at, FramesIn(samples));
        if (passed > 0) {
            samples.erase(samples.begin(), samples.begin() + passed * PcmSound::kChannels);
            at += passed;
        }
    }
    cursor->nFrame = at + FramesIn(samples);
    if (more) return std::nullopt;
    const int64_t end = cursor->nFrame;
    // The sound that played so far stays; the rest is lost.
    if (!cursor->ptrStream->Error().empty()) ReportEnd(streamed, cursor->ptrStream->Error());
    streamed.colCursors.erase(streamed.colCursors.begin() + (cursor - streamed.colCursors.data()));
    return end;
}

void SoundCache::ReportEnd(Streamed& streamed, std::string_view why) {
    if (std::exchange(streamed.bEndReported, true)) return;
    diag::Warn("{}", why);
}

SoundCache::Cursor* SoundCache::CursorFor(Streamed& streamed, int64_t from) {
    if (const auto nearest = NearestBefore(streamed.colCursors, from)) return &streamed.colCursors[*nearest];
    // Decoded again, a file that changed since would not give the same sound.
    if (StampOf(streamed.strPath) != streamed.stamp) {
        ReportEnd(streamed, fmt::format("The sound file {} changed while it played; it ends where it is.", streamed.strPath));
        return nullptr;
    }
    std::string errorText;
    std::unique_ptr<SoundStream> stream = m_ptrDecoder->Open(streamed.strPath, errorText);
    if (!stream) {
        ReportEnd(streamed, errorText + " It ends where it is.");
        return nullptr;
    }
    streamed.colCursors.push_back(Cursor{std::move(stream), 0});
    return &streamed.colCursors.back();
}

void SoundCache::CloseUnused(Streamed& streamed, const PcmSound& sound, const std::vector<FrameSpan>& readers) {
    std::vector<Cursor>& cursors = streamed.colCursors;
    std::vector<bool> used(cursors.size(), false);
    for (const FrameSpan& reader : readers) {
        const auto from = DecodeStart(sound, {reader.nBegin, std::numeric_limits<int64_t>::max()});
        if (!from) continue;
        const auto nearest = NearestBefore(cursors, *from);
        if (nearest) used[*nearest] = true;
    }
    std::vector<Cursor> kept;
    for (size_t i = 0; i < cursors.size(); ++i) {
        if (used[i]) kept.push_back(std::move(cursors[i]));
    }
    cursors = std::move(kept);
}

// Each block holds its first frames without a gap: the samples go only where they continue what a
// block holds (or start it); the frames a block holds already are the same.
void SoundCache::Store(PcmSound& sound, int64_t from, const std::vector<int16_t>& samples) {
    const int64_t count = FramesIn(samples);
    for (int64_t done = 0; done < count;) {
        const int64_t frame = from + done;
        const int64_t block = frame / kBlockFrames;
        const int64_t offset = frame - block * kBlockFrames;
        const int64_t frames = std::min(kBlockFrames - offset, count - done);
        if (static_cast<size_t>(block) >= sound.m_colBlocks.size()) sound.m_colBlocks.resize(static_cast<size_t>(block) + 1);
        std::vector<int16_t>& held = sound.m_colBlocks[static_cast<size_t>(block)];
        const int64_t heldFrames = FramesIn(held);
        if (offset <= heldFrames && heldFrames < offset + frames) {
            if (held.capacity() == 0) {
                held.reserve(static_cast<size_t>(kBlockFrames) * PcmSound::kChannels);
                sound.m_nHeldBytes += held.capacity() * sizeof(int16_t);
            }
            const auto first = samples.begin() + (done + heldFrames - offset) * PcmSound::kChannels;
            held.insert(held.end(), first, samples.begin() + (done + frames) * PcmSound::kChannels);
        }
        done += frames;
    }
    if (sound.m_bGrowing) sound.m_nDecodedFrames = std::max(sound.m_nDecodedFrames, from + count);
}

void SoundCache::DropUnread(PcmSound& sound, const std::vector<FrameSpan>& readers, Blocks& dropped) {
    // Each reader keeps what it reads soon and what is held on from there, up to the step its
    // decoding may have run past that (dropping that would open the file again to decode it anew),
    // but not further: a player left standing far behind another keeps nothing of what lies
    // between them.
    std::vector<FrameSpan> kept;
    for (const FrameSpan& reader : readers) {
        const int64_t stepPast = reader.nEnd + 2 * kBlockFrames;
        kept.push_back({reader.nBegin, std::max(reader.nEnd, std::min(HeldRunEnd(sound, reader.nBegin), stepPast))});
    }
    for (size_t block = 0; block < sound.m_colBlocks.size(); ++block) {
        std::vector<int16_t>& held = sound.m_colBlocks[block];
        const int64_t begin = static_cast<int64_t>(block) * kBlockFrames;
        const bool read = std::ranges::any_of(kept, [&](const FrameSpan& span) {
            return span.nBegin < begin + kBlockFrames && begin < span.nEnd;
        });
        if (read || held.capacity() == 0) continue;
        sound.m_nHeldBytes -= held.capacity() * sizeof(int16_t);
        dropped.push_back(std::move(held));
        held = {};
    }
}

void SoundCache::SettleEnd(PcmSound& sound, int64_t frames) {
    sound.m_bGrowing = false;
    sound.m_nExpectedFrames = 0;
    sound.m_nDecodedFrames = frames;
}

void SoundCache::DecodeAhead(const std::function<std::unique_lock<std::mutex>()>& lockMixer,
                             const Readers& readersOf) {
    std::erase_if(m_colStreamed, [](const Streamed& streamed) { return streamed.ptrSound.expired(); });
    for (Streamed& streamed : m_colStreamed) {
        const std::shared_ptr<PcmSound> sound = streamed.ptrSound.lock();
        std::vector<FrameSpan> readers;
        Blocks dropped;
        {
            const auto lock = lockMixer();
            readers = readersOf(*sound, kAheadFrames);
            DropUnread(*sound, readers, dropped);
        }
        dropped.clear();
        CloseUnused(streamed, *sound, readers);
        for (const FrameSpan& reader : readers) {
            const std::optional<int64_t> from = DecodeStart(*sound, reader);
            if (!from) continue;
            std::vector<int16_t> samples;
            const std::optional<int64_t> end = DecodeStep(streamed, *from, kBlockFrames, samples);
            const auto lock = lockMixer();
            Store(*sound, *from, samples);
            if (end) SettleEnd(*sound, *end);
        }
    }
}

void SoundCache::DecodeFor(const PcmSound& target, FrameSpan frames, const Readers& readersOf) {
    Streamed* streamed = Find(target);
    if (streamed == nullptr || !DecodeStart(target, frames)) return;
    const std::shared_ptr<PcmSound> sound = streamed->ptrSound.lock();
    // Before each step what the players passed goes, so that memory stays bounded however long the
    // clock runs without a turn of the event loop.
    const std::vector<FrameSpan> readers = readersOf(*sound, kAheadFrames);
    Blocks dropped;
    DropUnread(*sound, readers, dropped);
    CloseUnused(*streamed, *sound, readers);
    while (const std::optional<int64_t> from = DecodeStart(*sound, frames)) {
        std::vector<int16_t> samples;
        const std::optional<int64_t> end =
            DecodeStep(*streamed, *from, std::max(frames.nEnd - *from, kBlockFrames), samples);
        Store(*sound, *from, samples);
        if (end) SettleEnd(*sound, *end);
        if (end || samples.empty()) return;
    }
}

size_t SoundCache::Bytes() const {
    size_t total = 0;
    for (const auto& [path, entry] : m_colEntries) total += entry.ptrSound->Bytes();
    return total;
}

SoundCache::FileStamp SoundCache::StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.nSize = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.time = std::filesystem::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

// Drops the least recently loaded sounds that no player holds (the cache's reference is the only
// one) until the cache fits its budget.
void SoundCache::EvictOverBudget() {
    size_t total = Bytes();
    while (total > m_nBudgetBytes) {
        auto victim = m_colEntries.end();
        for (auto it = m_colEntries.begin(); it != m_colEntries.end(); ++it) {
            const bool unused = it->second.ptrSound.use_count() == 1;
            if (unused && (victim == m_colEntries.end() ||
                           it->second.nLastUse < victim->second.nLastUse)) {
                victim = it;
            }
        }
        if (victim == m_colEntries.end()) return;
        total -= victim->second.ptrSound->Bytes();
        m_colEntries.erase(victim);
    }
}

}  // namespace tovrik::audio
