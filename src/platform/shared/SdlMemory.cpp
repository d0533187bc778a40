#include "platform/shared/SdlMemory.h"

#include "image/PixelMemory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tovrik::platform {

using image::MapLargeBlock;
using image::MappedBytesFor;
using image::UnmapLargeBlock;

namespace {

// The mapped blocks by address, with their sizes; SDL's threads allocate too.
std::mutex g_mappedLock;
std::unordered_map<void*, size_t>& Mapped() {
    static auto* mapped = new std::unordered_map<void*, size_t>;  // outlives every SDL call at exit
    return *mapped;
}

// The size of a mapped block, which is no longer registered; none for a C library block.
std::optional<size_t> TakeMapped(void* block) {
    const std::lock_guard lock(g_mappedLock);
    const auto found = Mapped().find(block);
    if (found == Mapped().end()) return std::nullopt;
    const size_t bytes = found->second;
    Mapped().erase(found);
    return bytes;
}

void* Allocate(size_t bytes, bool zeroed) {
    if (const size_t mapped = MappedBytesFor(bytes); mapped != 0) {
        if (void* block = MapLargeBlock(mapped)) {
            const std::lock_guard lock(g_mappedLock);
            Mapped().emplace(block, mapped);
            return block;
        }
    }
    return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
}

}  // namespace

void* SdlMalloc(size_t bytes) { return Allocate(bytes, false); }

void* SdlCalloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return Allocate(count * size, true);
}

void SdlFree(void* block) {
    if (const std::optional<size_t> mapped = TakeMapped(block)) {
        UnmapLargeBlock(block, *mapped);
    } else {
        std::free(block);
    }
}

void* SdlRealloc(void* block, size_t bytes) {
    const std::optional<size_t> mapped = block != nullptr ? TakeMapped(block) : std::nullopt;
    if (!mapped) return std::realloc(block, bytes);
    void* moved = Allocate(bytes, false);
    if (moved == nullptr) {
        const std::lock_guard lock(g_mappedLock);
        Mapped().emplace(block, *mapped);  // the old block stays the caller's
        return nullptr;
    }
    std::memcpy(moved, block, std::min(*mapped, bytes));
    UnmapLargeBlock(block, *mapped);
    return moved;
}

void UseHugePagesForSdlBlocks() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        if (MappedBytesFor(size_t{2} << 20) == 0) return;  // nothing is ever mapped (sanitizer build)
        SDL_SetMemoryFunctions(&SdlMalloc, &SdlCalloc, &SdlRealloc, &SdlFree);
    });
}

}  // namespace tovrik::platform
