// Picture files through SDL (BMP), SDL_image (JPEG) and giflib (GIF), after our own header check.
#pragma once

#include "platform/PictureFiles.h"

namespace tovrik::platform {

class SdlPictureFiles final : public PictureFiles {
public:
    std::unique_ptr<image::Bitmap> Load(const std::string& path) override;
    std::unique_ptr<image::Bitmap> Decode(std::span<const uint8_t> bytes, const std::string& name) override;
    bool SaveBmp(const image::Bitmap& bitmap, const std::string& path) override;
    bool SavePng(const image::Bitmap& bitmap, const std::string& path) override;
};

}  // namespace tovrik::platform
