/*
 * Loads, decodes and saves pictures. Load opens a regular file and checks its length against
 * kMaxPictureFileBytes. A plain BMP is then read from the file in blocks of rows; any other file
 * is read whole and handed to Decode. Decode tries the plain BMP layout on the bytes, then checks
 * the header: GIFs go to DecodeGif, other kinds to the SDL or SDL_image decoder for that kind.
 * Each decoding runs through ReportedDecoding, which turns a failure or a std::bad_alloc into one
 * warning under the picture's name and a null result. Saving wraps the bitmap in a surface view
 * and passes it to SDL's save functions.
 */
#include "platform/shared/SdlPictureFiles.h"

#include "core/Diagnostics.h"
#include "image/BmpDecoding.h"
#include "image/PictureHeader.h"
#include "platform/shared/GifDecoder.h"
#include "platform/shared/RegularFile.h"
#include "platform/shared/SdlBitmapSurface.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <new>

namespace tovrik::platform {

using image::Bitmap;
using image::ConvertPlainBmpRows;
using image::DecodePlainBmp;
using image::FindPlainBmpLayout;
using image::PictureHeaderResult;
using image::PictureKind;
using image::PlainBmpLayout;
using image::ReadPictureHeader;
using image::RefusePictureSize;
using image::kPlainBmpHeaderBytes;

namespace {

struct RwCloser {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using SdlRwPtr = std::unique_ptr<SDL_RWops, RwCloser>;

// The decoder of the kind the header showed, never one that guesses from the content.
SDL_Surface* DecodeWithSdl(PictureKind kind, SDL_RWops* stream) {
    switch (kind) {
        // A freesrc of 0 leaves the stream open, so the SdlRwPtr in DecodeSurface stays its only
        // closer.
        case PictureKind::Bmp: return SDL_LoadBMP_RW(stream, 0);
        case PictureKind::Jpeg: return IMG_LoadJPG_RW(stream);
        case PictureKind::Png: return IMG_LoadPNG_RW(stream);
        // DecodeChecked sends GIFs to DecodeGif before this point, so reaching this case fails
        // with SDL's current error text.
        case PictureKind::Gif: return nullptr;
    }
    return nullptr;
}

std::optional<Bitmap> DecodeSurface(PictureKind kind, std::span<const uint8_t> bytes, std::string& errorText) {
    // The stream reads the caller's bytes in place. The surface is declared after it, so the
    // surface is freed before the stream is closed.
    const SdlRwPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    // When the stream cannot be made, there is no decoding, and SDL_GetError holds the reason.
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
    std::optional<Bitmap> bitmap = BitmapFromSurface(*decoded);
    if (!bitmap) errorText = fmt::format("cannot convert the picture: {}", SDL_GetError());
    return bitmap;
}

std::optional<Bitmap> DecodeChecked(std::span<const uint8_t> bytes, std::string& errorText) {
    // A plain BMP is decoded by our own code, with the span's size as the file length, before any
    // header check or SDL decoder runs.
    if (const std::optional<PlainBmpLayout> layout = FindPlainBmpLayout(bytes, static_cast<int64_t>(bytes.size()))) {
        return DecodePlainBmp(bytes, *layout);
    }
    const PictureHeaderResult claimed = ReadPictureHeader(bytes);
    if (!claimed.header) {
        errorText = claimed.strError;
        return std::nullopt;
    }
    if (claimed.header->kind == PictureKind::Gif) return DecodeGif(bytes, errorText);
    return DecodeSurface(claimed.header->kind, bytes, errorText);
}

// A plain bitmap read in blocks of rows, each converted straight into the picture.
std::optional<Bitmap> ReadPlainBmp(const UniqueFd& fd, const PlainBmpLayout& layout, std::string& errorText) {
    constexpr int64_t kBlockBytes = 128 * 1024;
    // For example, rows of 3000 bytes give 131072 / 3000 = 43 rows per block. A row longer than
    // 128 KiB still gives one row per block.
    const int rowsPerBlock = static_cast<int>(std::max<int64_t>(1, kBlockBytes / layout.nRowBytes));
    // The block starts uninitialised, but ReadExactlyAt fills every byte of the span before it is
    // converted.
    const auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(rowsPerBlock * layout.nRowBytes));
    Bitmap picture = Bitmap::ToOverwrite(layout.nWidth, layout.nHeight);
    for (int row = 0; row < layout.nHeight; row += rowsPerBlock) {
        // The last block takes what remains: 100 rows at 43 per block are read as 43, 43 and 14.
        const int count = std::min(rowsPerBlock, layout.nHeight - row);
        const std::span<uint8_t> rows(block.get(), static_cast<size_t>(count * layout.nRowBytes));
        if (!ReadExactlyAt(fd, layout.nPixelOffset + row * layout.nRowBytes, rows, errorText)) return std::nullopt;
        ConvertPlainBmpRows(layout, rows.data(), row, count, picture);
    }
    return picture;
}

std::optional<PlainBmpLayout> PlainBmpLayoutOf(const UniqueFd& fd, int64_t length) {
    std::array<uint8_t, kPlainBmpHeaderBytes> head{};
    // Only the header is read here, and only when the file is at least as long as that header.
    // Otherwise Load falls back to reading the whole file.
    std::string ignored;  // a file that cannot be read here is the general path's to report
    if (length < static_cast<int64_t>(head.size()) || !ReadExactlyAt(fd, 0, head, ignored)) return std::nullopt;
    // It is given the full file length, so the layout can be checked against the whole file
    // although only the header was read.
    return FindPlainBmpLayout(head, length);
}

// Runs a decoding; its failure, a lack of memory included, is reported under the picture's name.
template <class Decoding>
std::unique_ptr<Bitmap> ReportedDecoding(const std::string& name, const Decoding& decode) {
    std::string errorText;
    try {
        if (std::optional<Bitmap> bitmap = decode(errorText)) return std::make_unique<Bitmap>(std::move(*bitmap));
    } catch (const std::bad_alloc&) {
        // Covers allocations in either decoding path, such as the row block and the Bitmap itself.
        errorText = "there is not enough memory for the picture";
    }
    diag::Warn("{}: {}", name, errorText);
    return nullptr;
}

// Saves the bitmap with save (SDL's or SDL_image's, which share one error text), reporting a failure.
bool SaveThrough(const Bitmap& bitmap, const std::string& path, int (*save)(SDL_Surface*, const char*)) {
    const SdlSurfacePtr view = SurfaceViewOf(bitmap);
    if (!view || save(view.get(), path.c_str()) != 0) {
        diag::Warn("{}: cannot save the picture: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Bitmap> SdlPictureFiles::Load(const std::string& path) {
    std::string errorText;
    const UniqueFd fd = OpenRegularFile(path, errorText);
    // The length is absent when the file did not open or is over the limit; errorText then holds
    // the reason.
    const std::optional<int64_t> length = fd.IsOpen() ? OpenFileLength(fd, kMaxPictureFileBytes, errorText) : std::nullopt;
    if (const std::optional<PlainBmpLayout> layout = length ? PlainBmpLayoutOf(fd, *length) : std::nullopt) {
        // The lambda captures fd and layout by reference. This works because ReportedDecoding
        // calls it before Load returns.
        return ReportedDecoding(path, [&](std::string& why) { return ReadPlainBmp(fd, *layout, why); });
    }
    // If the BMP header read failed, the file is read again here, and that failure is the one
    // reported.
    const std::optional<FileBytes> bytes = length ? ReadOpenFile(fd, *length, errorText) : std::nullopt;
    if (!bytes) {
        diag::Warn("{}: the picture {}", path, errorText);
        return nullptr;
    }
    return Decode(bytes->Bytes(), path);
}

std::unique_ptr<Bitmap> SdlPictureFiles::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    return ReportedDecoding(name, [&](std::string& why) { return DecodeChecked(bytes, why); });
}

bool SdlPictureFiles::SaveBmp(const Bitmap& bitmap, const std::string& path) {
    // SDL_SaveBMP is a macro in SDL2, so it is wrapped in a lambda without captures to get a
    // function pointer.
    return SaveThrough(bitmap, path, [](SDL_Surface* view, const char* file) { return SDL_SaveBMP(view, file); });
}

bool SdlPictureFiles::SavePng(const Bitmap& bitmap, const std::string& path) {
    return SaveThrough(bitmap, path, IMG_SavePNG);
}

}  // namespace tovrik::platform
