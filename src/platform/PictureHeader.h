// The kind and size a picture file claims, read from its first bytes before anything is decoded.
//
// Decoders allocate what a header asks for; reading the header first lets a loader refuse an
// absurd size (or a truncated bitmap) with a clear reason instead of allocating gigabytes or
// failing somewhere inside a decoder.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace tovrik::platform {

enum class PictureKind { Bmp, Jpeg, Gif };

inline constexpr int kMaxPictureSide = 16384;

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

// Reads from the stream's start; the stream is left at an unspecified place.
PictureHeaderResult ReadPictureHeader(std::istream& in);

}  // namespace tovrik::platform
