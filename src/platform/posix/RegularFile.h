// Opening files that the game reads as data (pictures, sounds): only regular files.
//
// A named pipe, a device or a directory put where a picture or sound belongs would otherwise block
// the start or feed endless bytes. The type is checked on the descriptor that is then read, so
// nothing can be swapped in between; opening does not block on a pipe without a writer.
#pragma once

#include "platform/posix/UniqueFd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrik::platform {

// The open regular file, or none with the reason ("not a regular file", the system's error).
UniqueFd OpenRegularFile(const std::string& path, std::string& errorText);

// The whole content of a regular file of at most maxBytes; none with the reason otherwise.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, int64_t maxBytes,
                                                    std::string& errorText);

}  // namespace tovrik::platform
