#include "platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace tovrik::platform {

std::optional<int64_t> ResidentKilobytes() {
    // statm gives the total and the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    int64_t totalPages = 0;
    int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return std::nullopt;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace tovrik::platform
