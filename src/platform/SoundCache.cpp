#include "platform/SoundCache.h"

#include <algorithm>
#include <system_error>

namespace tovrik::platform {

SoundCache::SoundCache(std::unique_ptr<SoundDecoder> decoder, size_t budgetBytes)
    : m_ptrDecoder(std::move(decoder)), m_nBudgetBytes(budgetBytes) {}

std::shared_ptr<const PcmSound> SoundCache::Get(const std::string& path, std::string& errorText) {
    const FileStamp stamp = StampOf(path);
    auto found = m_colEntries.find(path);
    if (found != m_colEntries.end() && found->second.stamp == stamp) {
        found->second.nLastUse = ++m_nUseCounter;
        return found->second.ptrSound;
    }
    auto sound = m_ptrDecoder->Decode(path, errorText);
    if (!sound) {
        if (found != m_colEntries.end()) m_colEntries.erase(found);
        return nullptr;
    }
    m_colEntries[path] = Entry{sound, stamp, ++m_nUseCounter};
    EvictOverBudget();
    return sound;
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

}  // namespace tovrik::platform
