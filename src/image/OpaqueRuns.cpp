#include "image/OpaqueRuns.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrik::image {
namespace {

// Where the first pixel from x on whose colour is the key (keyed true) or is not (keyed false) lies;
// the row's width when there is none.
template <typename Pixel>
size_t ScanPixels(std::span<const Pixel> row, size_t x, uint32_t key, uint32_t mask, bool keyed) {
    while (x < row.size() && ((row[x] & mask) == key) != keyed) ++x;
    return x;
}

size_t NextPixel(std::span<const uint16_t> row, size_t x, uint32_t key, uint32_t mask, bool keyed) {
    return ScanPixels(row, x, key, mask, keyed);
}

// The same, sixteen pixels at a time where the processor allows: pictures are mostly long runs of
// one kind, so most of a row is passed over in whole blocks.
size_t NextPixel(std::span<const uint32_t> row, size_t x, uint32_t key, uint32_t mask, bool keyed) {
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i masks = _mm_set1_epi32(static_cast<int>(mask));
    const uint64_t wanted = keyed ? 0 : ~uint64_t{0};
    // One bit per byte of the block: four bits per pixel, set where the pixel carries the key.
    const auto keyedBytes = [&](size_t at) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.data() + at));
        return static_cast<uint64_t>(
            static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, masks), keys))));
    };
    for (; x + 16 <= row.size(); x += 16) {
        const uint64_t found = (keyedBytes(x) | keyedBytes(x + 4) << 16 | keyedBytes(x + 8) << 32 |
                                keyedBytes(x + 12) << 48) ^ wanted;
        if (found != 0) return x + static_cast<size_t>(std::countr_zero(found)) / 4;
    }
#endif
    return ScanPixels(row, x, key, mask, keyed);
}

template <typename Pixel>
bool AppendRuns(std::span<const Pixel> row, uint32_t key, uint32_t mask, std::vector<OpaqueRun>& runs) {
    size_t opaque = 0;
    for (size_t x = NextPixel(row, 0, key, mask, false); x < row.size();) {
        const size_t end = NextPixel(row, x, key, mask, true);
        runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end - x)});
        opaque += end - x;
        x = NextPixel(row, end, key, mask, false);
    }
    return opaque < row.size();
}

}  // namespace

bool AppendOpaqueRuns(std::span<const uint32_t> row, uint32_t key, uint32_t mask, std::vector<OpaqueRun>& runs) {
    return AppendRuns(row, key, mask, runs);
}

bool AppendOpaqueRuns(std::span<const uint16_t> row, uint32_t key, uint32_t mask, std::vector<OpaqueRun>& runs) {
    return AppendRuns(row, key, mask, runs);
}

}  // namespace tovrik::image
