// The kind and size a picture file claims, read from its first bytes before anything is decoded.
//
// Decoders allocate what a header asks for; reading the header first lets a loader refuse an
// absurd size (or a truncated bitmap) with a clear reason instead of allocating gigabytes or
// failing somewhere inside a decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tovrik::image {

enum class PictureKind { Bmp, Jpeg, Gif, Png };

inline constexpr int kMaxPictureSide = 16384;
// Game pictures are a screen or smaller; the photo wizard's input may be a phone photo (48 million
// pixels at most). Decoding one costs about 7 bytes a pixel for a moment.
inline constexpr int64_t kMaxPicturePixels = int64_t{50} * 1000 * 1000;

struct PictureHeader {
    PictureKind kind = PictureKind::Bmp;
    int nWidth = 0;
    int nHeight = 0;
};

struct PictureHeaderResult {
    std::optional<PictureHeader> header;
    // Why there is no header: unknown kind, truncated, corrupt or absurd size.
    std::string strError;
};

// Why a picture of that size is refused, or nothing when it is accepted.
std::optional<std::string> RefusePictureSize(int64_t width, int64_t height);

// Reads the header of the whole file's bytes (a bitmap's length is checked against its rows).
PictureHeaderResult ReadPictureHeader(std::span<const uint8_t> bytes);

}  // namespace tovrik::image
