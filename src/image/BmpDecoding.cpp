/*
 * Recognises the one bitmap layout the fast path takes and converts its rows straight into a
 * Bitmap. FindPlainBmpLayout checks the 54 header bytes and the file's length and yields a
 * PlainBmpLayout. ConvertPlainBmpRows then turns any span of consecutive file rows into picture
 * rows, so a caller can feed the rows in pieces. DecodePlainBmp does all rows at once from a whole
 * file held in memory.
 */
#include "image/BmpDecoding.h"

#include "image/PictureHeader.h"

#include <cstdlib>

namespace tovrik::image {
namespace {

uint32_t Le16(const uint8_t* at) { return at[0] | uint32_t{at[1]} << 8; }
uint32_t Le32(const uint8_t* at) { return Le16(at) | Le16(at + 2) << 16; }

// Blue, green, red in the file; 0x00RRGGBB in the picture.
void ExpandRow(const uint8_t* from, int width, uint32_t* to) {
    for (int x = 0; x < width; ++x, from += 3) {
        // File bytes 0x10, 0x20, 0x30 (blue, green, red) become 0x00302010.
        to[x] = uint32_t{from[2]} << 16 | uint32_t{from[1]} << 8 | from[0];
    }
}

}  // namespace

std::optional<PlainBmpLayout> FindPlainBmpLayout(std::span<const uint8_t> head, int64_t fileLength) {
    if (head.size() < kPlainBmpHeaderBytes || head[0] != 'B' || head[1] != 'M') return std::nullopt;
    const uint8_t* info = head.data() + 14;
    constexpr uint32_t kInfoHeaderBytes = 40, kPlanes = 1, kBitsPerPixel = 24, kUncompressed = 0;
    if (Le32(info) != kInfoHeaderBytes || Le16(info + 12) != kPlanes || Le16(info + 14) != kBitsPerPixel ||
        Le32(info + 16) != kUncompressed) {
        return std::nullopt;
    }
    // Read as signed 32-bit so that a negative height keeps its sign; RefusePictureSize then
    // rejects a zero or negative width.
    const int64_t width = static_cast<int32_t>(Le32(info + 4));
    const int64_t signedHeight = static_cast<int32_t>(Le32(info + 8));
    const int64_t height = std::llabs(signedHeight);
    if (RefusePictureSize(width, height)) return std::nullopt;
    PlainBmpLayout layout;
    layout.nWidth = static_cast<int>(width);
    layout.nHeight = static_cast<int>(height);
    layout.bTopRowFirst = signedHeight < 0;
    layout.nPixelOffset = Le32(head.data() + 10);
    // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes, so 16.
    layout.nRowBytes = (width * 3 + 3) / 4 * 4;
    // Rows that overlap the headers or run past the end are the general decoder's to report.
    if (layout.nPixelOffset < static_cast<int64_t>(kPlainBmpHeaderBytes) ||
        layout.nPixelOffset + layout.PixelBytes() > fileLength) {
        return std::nullopt;
    }
    return layout;
}

void ConvertPlainBmpRows(const PlainBmpLayout& layout, const uint8_t* rows, int firstFileRow, int count,
                         Bitmap& picture) {
    for (int row = 0; row < count; ++row, rows += layout.nRowBytes) {
        const auto pictureRow = static_cast<size_t>(layout.PictureRow(firstFileRow + row));
        // Each file row maps to a distinct picture row, so with count equal to nHeight every pixel
        // is written, which ToOverwrite in DecodePlainBmp relies on.
        ExpandRow(rows, layout.nWidth, picture.Data() + pictureRow * static_cast<size_t>(layout.nWidth));
    }
}

Bitmap DecodePlainBmp(std::span<const uint8_t> file, const PlainBmpLayout& layout) {
    Bitmap picture = Bitmap::ToOverwrite(layout.nWidth, layout.nHeight);
    ConvertPlainBmpRows(layout, file.data() + layout.nPixelOffset, 0, layout.nHeight, picture);
    return picture;
}

}  // namespace tovrik::image
