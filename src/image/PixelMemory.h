// Memory for the pixels of pictures.
//
// The first touch of fresh memory costs a page fault for every 4 KB, and on a virtual machine each
// of those is slow: loading a screen of large pictures was mostly faults. A large picture therefore
// gets a mapping of its own, placed and sized for huge pages (2 MB a fault) where the system gives
// them; a small one comes from the heap. The mapping is rounded up only where that wastes little.
// SDL's own large blocks (surfaces, textures) are taken the same way (the platform's SdlMemory).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tovrik::image {

// How the pixels were taken, for giving them back.
struct PixelBlock {
    uint32_t* pPixels = nullptr;
    // Bytes of the picture's own mapping; 0 for heap memory.
    size_t nMappedBytes = 0;
};

// Room for count pixels, zeroed when clear is set (else the caller writes every pixel); throws
// std::bad_alloc when there is no memory.
PixelBlock TakePixels(size_t count, bool clear);
void GiveBackPixels(const PixelBlock& block);

// The size of the mapping a picture of so many bytes gets: 0 when it comes from the heap (always
// under the address sanitizer, which checks heap blocks only).
size_t MappedBytesFor(size_t bytes);

// A zeroed mapping of mappedBytes (a size MappedBytesFor gave) on a huge-page boundary; null when the
// system has no memory for it.
void* MapLargeBlock(size_t mappedBytes);
void UnmapLargeBlock(void* block, size_t mappedBytes);

}  // namespace tovrik::image
