// How much memory the process holds, for the headless driver's memory samples (the soak test).
#pragma once

#include <cstdint>
#include <optional>

namespace tovrik::platform {

// The resident set of this process in kilobytes, after the allocator has given back the free memory
// it keeps; none where the system does not tell it.
std::optional<int64_t> ResidentKilobytes();

}  // namespace tovrik::platform
