/*
 * Serialises a Bitmap as an uncompressed 24-bit BMP with the 40-byte info header. Both headers are
 * written first, field by field in little-endian order, then the rows from bottom to top, each
 * padded with zero bytes. The result is a std::string holding raw bytes.
 */
#include "image/BmpEncoding.h"

#include <cstdint>

namespace tovrik::image {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots an inch

// Writes the lowest bytes of value, least significant first.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp24(const Bitmap& picture) {
    const auto width = static_cast<uint32_t>(picture.Width());
    const auto height = static_cast<uint32_t>(picture.Height());
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
    const uint32_t imageBytes = rowBytes * height;
    std::string out;
    out.reserve(pixelOffset + imageBytes);
    out += "BM";
    // The whole file's size.
    PutLe(out, pixelOffset + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    PutLe(out, kInfoHeaderBytes, 4);
    PutLe(out, width, 4);
    PutLe(out, height, 4);
    PutLe(out, 1, 2);   // planes
    PutLe(out, 24, 2);  // bits a pixel
    PutLe(out, 0, 4);   // no compression
    PutLe(out, imageBytes, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, kPixelsPerMetre, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // A positive height in the header means the bottom row comes first, hence the loop from Height
    // - 1 down to 0.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const uint32_t* row = picture.Data() + static_cast<size_t>(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const Rgb pixel = Bitmap::Unpack(row[x]);
            out.push_back(static_cast<char>(pixel.nBlue));
            out.push_back(static_cast<char>(pixel.nGreen));
            out.push_back(static_cast<char>(pixel.nRed));
        }
        // Width 5 gives 15 pixel bytes in a 16-byte row, so one zero byte; a 0 x 0 picture yields
        // only the 54 header bytes.
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

}  // namespace tovrik::image
