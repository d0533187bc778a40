#include "platform/sdl/SdlPictureFiles.h"

#include "core/Diagnostics.h"
#include "platform/PictureHeader.h"
#include "platform/sdl/SdlBitmapSurface.h"

#include <SDL_image.h>

#include <fstream>

namespace tovrik::platform {
namespace {

const char* SdlImageType(PictureKind kind) {
    switch (kind) {
        case PictureKind::Bmp: return "BMP";
        case PictureKind::Jpeg: return "JPG";
        case PictureKind::Gif: return "GIF";
    }
    return "";
}

}  // namespace

std::unique_ptr<Bitmap> SdlPictureFiles::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        diag::Warn("{}: cannot open the picture", path);
        return nullptr;
    }
    const PictureHeaderResult claimed = ReadPictureHeader(file);
    file.close();
    if (!claimed.header) {
        diag::Warn("{}: {}", path, claimed.strError);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    const SdlSurfacePtr decoded(
        stream != nullptr ? IMG_LoadTyped_RW(stream, 1, SdlImageType(claimed.header->kind)) : nullptr);
    if (!decoded) {
        diag::Warn("{}: cannot read the picture: {}", path, IMG_GetError());
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap = BitmapFromSurface(*decoded);
    if (!bitmap) diag::Warn("{}: cannot convert the picture: {}", path, SDL_GetError());
    return bitmap;
}

bool SdlPictureFiles::SaveBmp(const Bitmap& bitmap, const std::string& path) {
    const SdlSurfacePtr view = SurfaceViewOf(bitmap);
    if (!view || SDL_SaveBMP(view.get(), path.c_str()) != 0) {
        diag::Warn("{}: cannot save the picture: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

bool SdlPictureFiles::SavePng(const Bitmap& bitmap, const std::string& path) {
    const SdlSurfacePtr view = SurfaceViewOf(bitmap);
    if (!view || IMG_SavePNG(view.get(), path.c_str()) != 0) {
        diag::Warn("{}: cannot save the picture: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tovrik::platform
