#include "platform/ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace tovrik::platform {

void KeepFreedMemoryForReuse() {
    constexpr int kKeptBytes = 4 << 20;
    mallopt(M_TOP_PAD, kKeptBytes);
    // Setting the pad stops the allocator from raising its mapping threshold by itself as large
    // blocks are freed; without that, every picture's buffer would be a fresh mapping each time.
    // This is the highest threshold it would have reached.
    constexpr int kLargestFromHeap = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
}

std::optional<int64_t> ResidentKilobytes() {
    // The allocator keeps freed pages for reuse; given back first, what remains is what the game
    // holds, not the high-water mark of what it once held.
    malloc_trim(0);
    // statm gives the total and the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    int64_t totalPages = 0;
    int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return std::nullopt;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace tovrik::platform
