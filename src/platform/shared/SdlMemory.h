// SDL's memory: its large blocks (surfaces, the software renderer's textures, the headless screen)
// come from mappings for huge pages, as the pictures' pixels do (see PixelMemory), everything else
// from the C library.
#pragma once

#include <cstddef>

namespace tovrik::platform {

// Once per process, before SDL is first used; later calls do nothing. A block SDL took from the C
// library before this is still given back there.
void UseHugePagesForSdlBlocks();

// The functions SDL is given, as the C library's malloc, calloc, realloc and free.
void* SdlMalloc(size_t bytes);
void* SdlCalloc(size_t count, size_t size);
void* SdlRealloc(void* block, size_t bytes);
void SdlFree(void* block);

}  // namespace tovrik::platform
