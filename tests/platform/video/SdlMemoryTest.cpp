// The memory SDL is given: the same mappings as the pictures' pixels for its large blocks.
#include "platform/shared/SdlMemory.h"

#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

namespace tovrik::platform {
namespace {

// What SDL allocates through our functions: large blocks mapped, small ones from the C library,
// and a block keeps its bytes however it is resized, across the two kinds.
TEST(PixelMemory, SdlBlocksKeepTheirBytesWhenResizedAcrossBothKinds) {
    constexpr size_t kLarge = size_t{3} << 20, kLarger = size_t{7} << 20, kSmall = 4096;
    auto* block = static_cast<uint8_t*>(SdlCalloc(kLarge, 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[kLarge - 1], 0);
    for (size_t i = 0; i < kLarge; i += 4093) block[i] = static_cast<uint8_t>(i);
    size_t kept = kLarge;
    for (const size_t size : {kLarger, kSmall, kLarge}) {
        block = static_cast<uint8_t*>(SdlRealloc(block, size));
        ASSERT_NE(block, nullptr);
        kept = std::min(kept, size);
        for (size_t i = 0; i < kept; i += 4093) EXPECT_EQ(block[i], static_cast<uint8_t>(i)) << size;
    }
    SdlFree(block);
    SdlFree(nullptr);
    void* small = SdlMalloc(16);
    SdlFree(SdlRealloc(small, kLarge));  // a C library block grows in the C library
}

}  // namespace
}  // namespace tovrik::platform
