// Opening files that the game reads as data (pictures, sounds): only regular files.
//
// A named pipe, a device or a directory put where a picture or sound belongs would otherwise block
// the start or feed endless bytes. The type is checked on the descriptor that is then read, so
// nothing can be swapped in between; opening does not block on a pipe without a writer.
#pragma once

#include "platform/shared/UniqueFd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tovrik::platform {

// The open regular file, or none with the reason ("not a regular file", the system's error).
UniqueFd OpenRegularFile(const std::string& path, std::string& errorText);

// A file's content. The buffer is read into as it comes, never cleared first: a picture file of
// megabytes is written once, by the read.
struct FileBytes {
    std::unique_ptr<uint8_t[]> ptrData;
    size_t nSize = 0;
    std::span<const uint8_t> Bytes() const { return {ptrData.get(), nSize}; }
};

// The length of an open file if it is at most maxBytes; none with the reason otherwise.
std::optional<int64_t> OpenFileLength(const UniqueFd& fd, int64_t maxBytes, std::string& errorText);
// An open file's content from its start, up to length bytes (less when it shrank meanwhile).
std::optional<FileBytes> ReadOpenFile(const UniqueFd& fd, int64_t length, std::string& errorText);
// Fills buffer from the file's byte at offset on; false with the reason when the file ends first.
bool ReadExactlyAt(const UniqueFd& fd, int64_t offset, std::span<uint8_t> buffer, std::string& errorText);

}  // namespace tovrik::platform
