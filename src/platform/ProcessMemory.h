// How much memory the process holds, for the headless driver's memory samples (the soak test).
#pragma once

#include <cstdint>
#include <optional>

namespace tovrik::platform {

// The resident set of this process in kilobytes, after the allocator has given back the free memory
// it keeps; none where the system does not tell it.
std::optional<int64_t> ResidentKilobytes();

// Asks the allocator to keep a few megabytes of freed memory for reuse instead of giving it back at
// once: loading frees and allocates the same sizes over and over (a sound's decoder, a picture's
// buffers), and every page given back is paid for again, zero-filled, at its next use.
void KeepFreedMemoryForReuse();

}  // namespace tovrik::platform
