/*
 * Caches decoded sounds by path, each stamped with the file's size and modification time, and
 * keeps decoding long ones after they load. Get returns an entry whose stamp still matches, or
 * opens a stream, decodes a head and stores it; DecodeHead parks streams not yet exhausted in the
 * growing list, which DecodeAhead and GrowTo extend block by block until the stream ends. Growing
 * entries hold only weak pointers, so a sound can go while still growing. Eviction removes only
 * entries whose shared pointer the cache alone holds.
 */
#include "platform/SoundCache.h"

#include "core/Diagnostics.h"

#include <algorithm>
#include <system_error>

namespace tovrik::platform {

SoundCache::SoundCache(std::unique_ptr<SoundDecoder> decoder, size_t budgetBytes)
    : m_ptrDecoder(std::move(decoder)), m_nBudgetBytes(budgetBytes) {}

std::shared_ptr<const PcmSound> SoundCache::Get(const std::string& path, std::string& errorText) {
    // The stamp is taken before the lookup so that a file changed on disk misses; a file whose
    // size or time cannot be read gets the default stamp.
    const FileStamp stamp = StampOf(path);
    auto found = m_colEntries.find(path);
    if (found != m_colEntries.end() && found->second.stamp == stamp) {
        found->second.nLastUse = ++m_nUseCounter;
        return found->second.ptrSound;
    }
    std::unique_ptr<SoundStream> stream = m_ptrDecoder->Open(path, errorText);
    auto sound = stream ? DecodeHead(std::move(stream), errorText) : nullptr;
    if (!sound) {
        // A failed reload also drops the stale entry, so the old PCM of a changed file is not
        // served again.
        if (found != m_colEntries.end()) m_colEntries.erase(found);
        return nullptr;
    }
    // Every hit and every load takes a fresh counter value, and eviction treats the lowest as the
    // least recently used.
    m_colEntries[path] = Entry{sound, stamp, ++m_nUseCounter};
    EvictOverBudget();
    return sound;
}

// A short sound whole; of a long one the head, the rest to follow as it plays.
std::shared_ptr<const PcmSound> SoundCache::DecodeHead(std::unique_ptr<SoundStream> stream, std::string& errorText) {
    auto sound = std::make_shared<PcmSound>();
    const int64_t expected = stream->ExpectedFrames();
    // kWholeFrames is ten seconds of frames; a file that claims no length (0 or less) is not
    // streamed and is decoded whole here.
    const bool streamed = expected > kWholeFrames;
    // Room for all of it up front: samples are written once, and appending while the card reads
    // must not move them. Pages that are never written cost no memory.
    if (expected > 0) sound->m_colSamples.reserve(static_cast<size_t>(expected + kSampleSlack) * PcmSound::kChannels);
    const int64_t wanted = streamed ? kHeadFrames : kWholeFrames;
    bool more = true;
    while (more && (!streamed || sound->Frames() < wanted)) more = stream->DecodeMore(sound->m_colSamples, wanted);
    if (!stream->Error().empty()) {
        errorText = stream->Error();
        return nullptr;
    }
    // An exhausted stream means the sound is complete, so the reserve it did not fill is released.
    if (!more) {
        sound->m_colSamples.shrink_to_fit();
        return sound;
    }
    // Still more to decode: the stream moves into the growing list and the caller gets the partial
    // sound at once.
    sound->m_bGrowing = true;
    sound->m_nExpectedFrames = expected;
    m_colGrowing.push_back(Growing{sound, std::move(stream)});
    return sound;
}

void SoundCache::EndGrowth(PcmSound& sound, const Growing& growing) {
    sound.m_bGrowing = false;
    sound.m_nExpectedFrames = 0;
    // The sound that played so far stays; the rest is lost.
    if (!growing.ptrStream->Error().empty()) diag::Warn("{}", growing.ptrStream->Error());
}

// Whether the sound's players will not reach its decoded end within kAheadFrames.
bool SoundCache::IsFarEnough(const PcmSound& sound, const std::function<std::unique_lock<std::mutex>()>& lockMixer,
                             const FramesWanted& wanted) {
    const auto lock = lockMixer();
    return sound.Frames() >= wanted(sound, kAheadFrames);
}

void SoundCache::DecodeAhead(const std::function<std::unique_lock<std::mutex>()>& lockMixer,
                             const FramesWanted& wanted) {
    // Sounds no one holds any more are dropped before the rest are locked and checked.
    std::erase_if(m_colGrowing, [](const Growing& growing) { return growing.ptrSound.expired(); });
    for (Growing& growing : m_colGrowing) {
        const std::shared_ptr<PcmSound> sound = growing.ptrSound.lock();
        if (IsFarEnough(*sound, lockMixer, wanted)) continue;
        std::vector<int16_t> block;
        // Decoding into a separate block keeps the mixer's lock free while the decoder works; only
        // the append below is done under it.
        block.reserve(static_cast<size_t>(kBlockFrames + kSampleSlack) * PcmSound::kChannels);
        const bool more = growing.ptrStream->DecodeMore(block, kBlockFrames);
        const auto lock = lockMixer();
        sound->m_colSamples.insert(sound->m_colSamples.end(), block.begin(), block.end());
        if (!more) EndGrowth(*sound, growing);
    }
    // A second sweep removes sounds that reached their end in this pass or were released
    // meanwhile.
    std::erase_if(m_colGrowing, [](const Growing& growing) {
        const std::shared_ptr<PcmSound> sound = growing.ptrSound.lock();
        return !sound || !sound->m_bGrowing;
    });
}

void SoundCache::GrowTo(const PcmSound& target, int64_t frames) {
    // Sounds are matched by address; a sound not growing, or already complete, leaves GrowTo with
    // nothing to do.
    const auto found = std::find_if(m_colGrowing.begin(), m_colGrowing.end(), [&](const Growing& growing) {
        return growing.ptrSound.lock().get() == &target;
    });
    if (found == m_colGrowing.end()) return;
    const std::shared_ptr<PcmSound> sound = found->ptrSound.lock();
    bool more = true;
    while (more && sound->Frames() < frames) {
        // Each step asks for the whole shortfall but at least kBlockFrames, so a sound 100 frames
        // short still decodes half a second.
        more = found->ptrStream->DecodeMore(sound->m_colSamples, std::max(frames - sound->Frames(), kBlockFrames));
    }
    if (!more) {
        EndGrowth(*sound, *found);
        // Erasing is done after the loop, so the iterator is not used once invalid.
        m_colGrowing.erase(found);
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
    // The size is read first; a failure of either call gives the default stamp.
    stamp.nSize = std::filesystem::file_size(path, error);
    if (error) return {};
    stamp.time = std::filesystem::last_write_time(path, error);
    return error ? FileStamp{} : stamp;
}

// Drops the least recently loaded sounds that no player holds (the cache's reference is the only
// one) until the cache fits its budget.
void SoundCache::EvictOverBudget() {
    size_t total = Bytes();
    // The total is summed once and lowered per removal; the loop stops when the cache fits or no
    // entry is unheld. Example: 40 MiB against 32 MiB with an unheld 10 MiB oldest entry takes one
    // eviction, to 30 MiB.
    while (total > m_nBudgetBytes) {
        auto victim = m_colEntries.end();
        for (auto it = m_colEntries.begin(); it != m_colEntries.end(); ++it) {
            // A count of 1 means only this entry holds the sound; the growing list's weak pointer
            // does not count.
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

}  // namespace tovrik::platform
