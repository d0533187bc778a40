/*
 * Decodes the first image of a GIF held in memory into a Bitmap of packed 0x00RRGGBB pixels.
 * giflib pulls bytes through ReadFromMemory. DecodeGif checks the logical screen size and walks
 * the records, skipping extensions, until the first image descriptor. ReadImage then checks that
 * image's size, builds its palette and fills rows in the file's order. Every failure comes back as
 * text, with giflib's reason for a damaged file.
 */
#include "platform/shared/GifDecoder.h"

#include "image/PictureHeader.h"

#include <gif_lib.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace tovrik::platform {

using image::Bitmap;
using image::RefusePictureSize;
using image::kMaxPictureSide;

namespace {

struct MemoryInput {
    std::span<const uint8_t> bytes;
    size_t nPos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    // Never reads past the end, and a negative count reads nothing. Near the end fewer bytes than
    // asked come back.
    const size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), input->bytes.size() - input->nPos);
    std::memcpy(out, input->bytes.data() + input->nPos, taken);
    input->nPos += taken;
    return static_cast<int>(taken);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        // The close error is ignored, since no result depends on it.
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

std::string Damaged(int error) {
    const char* why = GifErrorString(error);
    return fmt::format("the GIF is damaged: {}", why != nullptr ? why : "unknown error");
}

bool SkipExtension(GifFileType& gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR) return false;
    while (block != nullptr) {
        if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// 0x00RRGGBB for every index; indices beyond the table, or without any table, are black.
std::array<uint32_t, 256> PaletteOf(const GifFileType& gif) {
    std::array<uint32_t, 256> palette{};
    const ColorMapObject* map = gif.Image.ColorMap != nullptr ? gif.Image.ColorMap : gif.SColorMap;
    if (map == nullptr) return palette;
    // The image's own table wins over the global one, and at most 256 entries are used.
    const int count = std::min(map->ColorCount, 256);
    for (int i = 0; i < count; ++i) {
        const GifColorType c = map->Colors[i];
        palette[static_cast<size_t>(i)] = Bitmap::Pack({c.Red, c.Green, c.Blue});
    }
    return palette;
}

// The rows in the order the file stores them: interlaced images in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Worked case, height 10 interlaced: the passes give rows 0,8, then 4, then 2,6, then
    // 1,3,5,7,9.
    constexpr std::array<int, 4> kStart{0, 4, 2, 1};
    constexpr std::array<int, 4> kStep{8, 8, 4, 2};
    for (size_t pass = 0; pass < kStart.size(); ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    }
    return rows;
}

std::optional<Bitmap> ReadImage(GifFileType& gif, std::string& errorText) {
    if (DGifGetImageDesc(&gif) == GIF_ERROR) {
        errorText = Damaged(gif.Error);
        return std::nullopt;
    }
    const int width = gif.Image.Width;
    const int height = gif.Image.Height;
    // Checked before the bitmap or the line buffer is allocated.
    if (std::optional<std::string> refusal = RefusePictureSize(width, height)) {
        errorText = std::move(*refusal);
        return std::nullopt;
    }
    const std::array<uint32_t, 256> palette = PaletteOf(gif);
    Bitmap picture = Bitmap::ToOverwrite(width, height);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (const int y : RowOrder(height, gif.Image.Interlace)) {
        if (DGifGetLine(&gif, line.data(), width) == GIF_ERROR) {
            errorText = Damaged(gif.Error);
            return std::nullopt;
        }
        uint32_t* row = picture.Data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        // Each row is written at its place in the file's order. A byte index always lands inside
        // the 256-entry palette.
        std::transform(line.begin(), line.end(), row, [&](GifPixelType index) { return palette[index]; });
    }
    return picture;
}

}  // namespace

std::optional<Bitmap> DecodeGif(std::span<const uint8_t> bytes, std::string& errorText) {
    MemoryInput input{bytes};
    int error = 0;
    const GifPtr gif(DGifOpen(&input, ReadFromMemory, &error));
    if (!gif) {
        errorText = Damaged(error);
        return std::nullopt;
    }
    // Only the logical screen is checked here, and the image's own size is checked in ReadImage.
    // The image is returned at its own size, not placed on the screen.
    if (gif->SWidth > kMaxPictureSide || gif->SHeight > kMaxPictureSide) {
        errorText = *RefusePictureSize(gif->SWidth, gif->SHeight);
        return std::nullopt;
    }
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            errorText = Damaged(gif->Error);
            return std::nullopt;
        }
        // The first image ends the walk, and later records are never read.
        if (record == IMAGE_DESC_RECORD_TYPE) return ReadImage(*gif, errorText);
        if (record == TERMINATE_RECORD_TYPE) {
            errorText = "corrupt GIF: it holds no image";
            return std::nullopt;
        }
        // Any other record type loops to the next record.
        if (record == EXTENSION_RECORD_TYPE && !SkipExtension(*gif)) {
            errorText = Damaged(gif->Error);
            return std::nullopt;
        }
    }
}

}  // namespace tovrik::platform
