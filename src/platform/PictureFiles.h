// Picture files: BMP, JPEG, GIF and PNG pictures are loaded into Bitmaps, and Bitmaps saved as BMP
// (or PNG).
//
// Paths are ordinary file-system paths; only regular files are read. The kind of a file is told by
// its content, not its name, and the decoder of that kind alone reads it. A file that is missing,
// not a regular file, of another kind, truncated, corrupt or claiming a size above kMaxPictureSide
// pixels a side or kMaxPicturePixels in all is reported through diag and gives no picture; every
// size a decoder will allocate for is checked first.
#pragma once

#include "image/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tovrik::platform {

// Picture files are read whole before decoding; a phone photo is a few megabytes.
inline constexpr int64_t kMaxPictureFileBytes = int64_t{256} * 1024 * 1024;

class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    virtual std::unique_ptr<image::Bitmap> Load(const std::string& path) = 0;
    // The same checks and decoding on a file's bytes in memory; name stands for the path in reports.
    virtual std::unique_ptr<image::Bitmap> Decode(std::span<const uint8_t> bytes, const std::string& name) = 0;
    // A 24-bit BMP; false, with a report, when it cannot be written.
    virtual bool SaveBmp(const image::Bitmap& bitmap, const std::string& path) = 0;
    // A PNG (screenshots of dialog windows); false, with a report, when it cannot be written.
    virtual bool SavePng(const image::Bitmap& bitmap, const std::string& path) = 0;
};

}  // namespace tovrik::platform
