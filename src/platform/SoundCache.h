// Decoded sounds by file: each file is decoded once and its PCM shared by every player that loads
// it. An entry is decoded again when the file's size or modification time changed. Beyond a budget
// of bytes, the least recently loaded sounds that no player holds are dropped. Engine thread only.
#pragma once

#include "platform/PcmSound.h"
#include "platform/SoundDecoder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace tovrik::platform {

class SoundCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t{256} * 1024 * 1024;

    explicit SoundCache(std::unique_ptr<SoundDecoder> decoder,
                        size_t budgetBytes = kDefaultBudgetBytes);

    // The PCM of the file at the file-system path; null with a description in errorText when it
    // cannot be decoded (failures are not cached: the file may be mended).
    std::shared_ptr<const PcmSound> Get(const std::string& path, std::string& errorText);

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

    static FileStamp StampOf(const std::string& path);
    void EvictOverBudget();

    std::unique_ptr<SoundDecoder> m_ptrDecoder;
    size_t m_nBudgetBytes;
    std::unordered_map<std::string, Entry> m_colEntries;
    uint64_t m_nUseCounter = 0;
};

}  // namespace tovrik::platform
