// Plain bitmaps, decoded straight into the final pixels.
//
// Every picture of the game's data is a plain bitmap: 24 bits a pixel, uncompressed, with the
// common 40-byte info header. Such a file is converted row by row into the picture the game keeps,
// without an intermediate picture and, read from a file, without a copy of the whole file: a
// screen of large pictures loads with no memory touched but the pictures' own. Every other bitmap
// (palettes, bit fields, run lengths, other headers) goes to the general decoder.
#pragma once

#include "image/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tovrik::image {

// File header and info header of a plain bitmap.
inline constexpr size_t kPlainBmpHeaderBytes = 54;

struct PlainBmpLayout {
    int nWidth = 0;
    int nHeight = 0;
    // The file's first row is the picture's top row (a negative height in the header).
    bool bTopRowFirst = false;
    int64_t nPixelOffset = 0;
    // Bytes from one row to the next in the file: three a pixel, padded to four.
    int64_t nRowBytes = 0;

    int64_t PixelBytes() const { return nRowBytes * nHeight; }
    // The picture's row that the file's nth row holds.
    int PictureRow(int fileRow) const { return bTopRowFirst ? fileRow : nHeight - 1 - fileRow; }
};

// The layout when head (the file's first bytes) starts a plain bitmap of an accepted size whose
// rows all lie within fileLength bytes; none for anything else.
std::optional<PlainBmpLayout> FindPlainBmpLayout(std::span<const uint8_t> head, int64_t fileLength);

// Writes count of the file's rows, starting at its row firstFileRow, into the picture.
void ConvertPlainBmpRows(const PlainBmpLayout& layout, const uint8_t* rows, int firstFileRow, int count,
                         Bitmap& picture);

// The picture of a plain bitmap whose whole file is in memory (its layout found on these bytes).
Bitmap DecodePlainBmp(std::span<const uint8_t> file, const PlainBmpLayout& layout);

}  // namespace tovrik::image
