// Picture files through SDL (BMP) and SDL_image (JPEG, GIF), after our own header check.
#pragma once

#include "platform/PictureFiles.h"

namespace tovrik::platform {

class SdlPictureFiles final : public PictureFiles {
public:
    std::unique_ptr<Bitmap> Load(const std::string& path) override;
    bool SaveBmp(const Bitmap& bitmap, const std::string& path) override;
    bool SavePng(const Bitmap& bitmap, const std::string& path) override;
};

}  // namespace tovrik::platform
