#include "image/PixelMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace tovrik::image {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Under the address sanitizer every picture comes from the heap, where reads and writes past its
// end are caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif

}  // namespace

// One huge page more is mapped; the parts before and after the aligned range are given back at once.
void* MapLargeBlock(size_t mappedBytes) {
    void* raw = ::mmap(nullptr, mappedBytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (address + kHugePage - 1) & ~(kHugePage - 1);
    const size_t before = start - address;
    if (before != 0) ::munmap(raw, before);
    if (kHugePage - before != 0) ::munmap(reinterpret_cast<void*>(start + mappedBytes), kHugePage - before);
    // Only a hint: where huge pages are off, the mapping is served in 4 KB pages as any other.
    ::madvise(reinterpret_cast<void*>(start), mappedBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void UnmapLargeBlock(void* block, size_t mappedBytes) { ::munmap(block, mappedBytes); }

size_t MappedBytesFor(size_t bytes) {
    if (kHeapOnly) return 0;
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // At most a quarter more than asked for: pictures of 1.6 MB and more.
    return rounded - bytes <= bytes / 4 ? rounded : 0;
}

PixelBlock TakePixels(size_t count, bool clear) {
    if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_alloc();
    if (const size_t mapped = MappedBytesFor(count * sizeof(uint32_t)); mapped != 0) {
        void* block = MapLargeBlock(mapped);  // a fresh mapping reads as zeros
        if (block == nullptr) throw std::bad_alloc();
        return {static_cast<uint32_t*>(block), mapped};
    }
    auto* pixels = new uint32_t[count];
    if (clear) std::fill_n(pixels, count, 0u);
    return {pixels, 0};
}

void GiveBackPixels(const PixelBlock& block) {
    if (block.nMappedBytes != 0) {
        UnmapLargeBlock(block.pPixels, block.nMappedBytes);
    } else {
        delete[] block.pPixels;
    }
}

}  // namespace tovrik::image
