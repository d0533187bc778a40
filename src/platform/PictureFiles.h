// Picture files: BMP, JPEG and GIF pictures are loaded into Bitmaps, and Bitmaps saved as BMP
// (or PNG).
//
// Paths are ordinary file-system paths. The kind of a file is told by its content, not its name.
// A file that is missing, of another kind, truncated, corrupt or claiming a size above
// kMaxPictureSide pixels a side is reported through diag and gives no picture; its claimed size
// is checked before anything is allocated for it.
#pragma once

#include "platform/Bitmap.h"

#include <memory>
#include <string>

namespace tovrik::platform {

class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    virtual std::unique_ptr<Bitmap> Load(const std::string& path) = 0;
    // A 24-bit BMP; false, with a report, when it cannot be written.
    virtual bool SaveBmp(const Bitmap& bitmap, const std::string& path) = 0;
    // A PNG (screenshots of dialog windows); false, with a report, when it cannot be written.
    virtual bool SavePng(const Bitmap& bitmap, const std::string& path) = 0;
};

}  // namespace tovrik::platform
