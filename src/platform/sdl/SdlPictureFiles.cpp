/*
 * Loads a picture by reading the file up to a size limit and checking its header with our own
 * code. It then decodes with the decoder of the kind the header names: the GIF decoder for GIF,
 * SDL for BMP, SDL_image for JPEG and PNG. The decoded size is checked again against the picture
 * limits before conversion to a Bitmap. Every failure, running out of memory included, ends in one
 * warning naming the file and a null result. Saving wraps the bitmap in an SDL surface view and
 * writes BMP or PNG.
 */
#include "platform/sdl/SdlPictureFiles.h"

#include "core/Diagnostics.h"
#include "platform/PictureHeader.h"
#include "platform/posix/RegularFile.h"
#include "platform/sdl/GifDecoder.h"
#include "platform/sdl/SdlBitmapSurface.h"

#include <SDL_image.h>

#include <new>

namespace tovrik::platform {
namespace {

// Deleter that lets SdlRwPtr close the memory stream.
struct RwCloser {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using SdlRwPtr = std::unique_ptr<SDL_RWops, RwCloser>;

// The decoder of the kind the header showed, never one that guesses from the content.
SDL_Surface* DecodeWithSdl(PictureKind kind, SDL_RWops* stream) {
    switch (kind) {
        // freesrc is 0, so the stream stays owned by SdlRwPtr and is closed exactly once.
        case PictureKind::Bmp: return SDL_LoadBMP_RW(stream, 0);
        case PictureKind::Jpeg: return IMG_LoadJPG_RW(stream);
        case PictureKind::Png: return IMG_LoadPNG_RW(stream);
        // GIF never gets here: DecodeChecked sends it to DecodeGif before any stream is made.
        case PictureKind::Gif: return nullptr;
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

std::optional<Bitmap> DecodeSurface(PictureKind kind, std::span<const uint8_t> bytes, std::string& errorText) {
    // The stream reads the bytes in place, so they must stay alive until decoding is done.
    const SdlRwPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const SdlSurfacePtr decoded(stream ? DecodeWithSdl(kind, stream.get()) : nullptr);
    if (!decoded) {
        errorText = fmt::format("cannot read the picture: {}", SDL_GetError());
        return std::nullopt;
    }
    // The header we checked and the decoder must agree on what was allocated.
    if (std::optional<std::string> refusal = RefusePictureSize(decoded->w, decoded->h)) {
        errorText = std::move(*refusal);
        return std::nullopt;
    }
    // A failed conversion leaves the SDL error text in errorText.
    std::optional<Bitmap> bitmap = BitmapFromSurface(*decoded);
    if (!bitmap) errorText = fmt::format("cannot convert the picture: {}", SDL_GetError());
    return bitmap;
}

std::optional<Bitmap> DecodeChecked(std::span<const uint8_t> bytes, std::string& errorText) {
    const PictureHeaderResult claimed = ReadPictureHeader(bytes);
    if (!claimed.header) {
        errorText = claimed.strError;
        return std::nullopt;
    }
    // Decoding follows the header's kind and never the file's extension.
    if (claimed.header->kind == PictureKind::Gif) return DecodeGif(bytes, errorText);
    return DecodeSurface(claimed.header->kind, bytes, errorText);
}

}  // namespace

std::unique_ptr<Bitmap> SdlPictureFiles::Load(const std::string& path) {
    std::string errorText;
    // Files over kMaxPictureFileBytes are refused before any decoding starts.
    const std::optional<FileBytes> bytes = ReadRegularFile(path, kMaxPictureFileBytes, errorText);
    if (!bytes) {
        diag::Warn("{}: the picture {}", path, errorText);
        return nullptr;
    }
    return Decode(bytes->Bytes(), path);
}

std::unique_ptr<Bitmap> SdlPictureFiles::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    std::string errorText;
    // Memory running out anywhere in the header check, decoding or conversion becomes an ordinary
    // failure with a warning.
    try {
        if (std::optional<Bitmap> bitmap = DecodeChecked(bytes, errorText)) {
            return std::make_unique<Bitmap>(std::move(*bitmap));
        }
    } catch (const std::bad_alloc&) {
        errorText = "there is not enough memory for the picture";
    }
    diag::Warn("{}: {}", name, errorText);
    return nullptr;
}

bool SdlPictureFiles::SaveBmp(const Bitmap& bitmap, const std::string& path) {
    const SdlSurfacePtr view = SurfaceViewOf(bitmap);
    // A view that cannot be made and a failed write both end in a warning and false.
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
