/*
 * Identifies a picture file by its signature and reads the size its header claims, without
 * decoding any pixels. ReadPictureHeader looks at the first eight bytes and hands a ByteReader
 * over the whole file to the matching reader. Each reader seeks to fixed offsets, reads a group of
 * fields, tests Ok() once, and passes the size to CheckSize, which applies RefusePictureSize.
 * Every outcome is a PictureHeaderResult holding either a header or a reason a person can read.
 */
#include "image/PictureHeader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tovrik::image {
namespace {

// Byte-level reading of the file in memory that turns every read past its end into one error.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_bOk; }
    uint8_t U8() {
        // Once the end is passed, every further read returns 0 and Ok() stays false, so a reader
        // can read a whole group of fields and test once.
        if (m_nPos >= m_bytes.size()) {
            m_bOk = false;
            return 0;
        }
        return m_bytes[m_nPos++];
    }
    // The first byte goes into a local because the operands of | are evaluated in no fixed order;
    // two U8 calls in one expression could swap the bytes.
    uint16_t U16Le() { const uint8_t lo = U8(); return static_cast<uint16_t>(lo | U8() << 8); }
    uint16_t U16Be() { const uint8_t hi = U8(); return static_cast<uint16_t>(hi << 8 | U8()); }
    uint32_t U32Le() { const uint16_t lo = U16Le(); return lo | static_cast<uint32_t>(U16Le()) << 16; }
    // A count of zero or less moves nothing; skipping past the end fails like a read.
    void Skip(int64_t count) {
        if (count > 0) Seek(static_cast<int64_t>(m_nPos) + count);
    }
    void Seek(int64_t pos) {
        // Seeking exactly to the end is allowed and only the reads after it fail; beyond the end,
        // the position is parked at the end so that later reads fail too.
        if (pos < 0 || pos > static_cast<int64_t>(m_bytes.size())) {
            m_bOk = false;
            m_nPos = m_bytes.size();
            return;
        }
        m_nPos = static_cast<size_t>(pos);
    }
    int64_t Length() const { return static_cast<int64_t>(m_bytes.size()); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_nPos = 0;
    bool m_bOk = true;
};

PictureHeaderResult Error(std::string why) { return {std::nullopt, std::move(why)}; }

PictureHeaderResult CheckSize(PictureKind kind, int64_t width, int64_t height) {
    if (std::optional<std::string> refusal = RefusePictureSize(width, height)) return Error(std::move(*refusal));
    return {PictureHeader{kind, static_cast<int>(width), static_cast<int>(height)}, {}};
}

constexpr PictureHeaderResult Truncated() { return {std::nullopt, "the file ends inside its header"}; }

// BMP: file header (14 bytes), then an info header of 12 bytes (16-bit sizes) or 40 and more
// (32-bit sizes, a negative height meaning top row first).
PictureHeaderResult ReadBmp(ByteReader& in) {
    // The pixel data's offset sits at byte 10, and the info header's size follows it at byte 14.
    in.Seek(10);
    const uint32_t pixelOffset = in.U32Le();
    const uint32_t infoSize = in.U32Le();
    int64_t width = 0, height = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    // The 12-byte header has unsigned 16-bit sizes and no compression field, so compression stays
    // 0 and the row check below applies.
    if (infoSize == 12) {
        width = in.U16Le();
        height = in.U16Le();
        in.Skip(2);
        bitsPerPixel = in.U16Le();
    } else if (infoSize >= 40) {
        width = static_cast<int32_t>(in.U32Le());
        // The sign of the height only tells the row order; its magnitude is the size.
        height = std::llabs(static_cast<int32_t>(in.U32Le()));
        in.Skip(2);
        bitsPerPixel = in.U16Le();
        compression = in.U32Le();
    } else if (in.Ok()) {
        return Error(fmt::format("unknown bitmap header of {} bytes", infoSize));
    }
    if (!in.Ok()) return Truncated();
    // The size is checked before the depth, so the row arithmetic below works with sides of at
    // most kMaxPictureSide.
    PictureHeaderResult result = CheckSize(PictureKind::Bmp, width, height);
    if (!result.header) return result;
    constexpr std::array<uint16_t, 6> kDepths{1, 4, 8, 16, 24, 32};
    if (std::find(kDepths.begin(), kDepths.end(), bitsPerPixel) == kDepths.end()) {
        return Error(fmt::format("unsupported bitmap depth of {} bits", bitsPerPixel));
    }
    // Uncompressed rows (plain or with bit fields) have a known size: the file must hold them.
    constexpr uint32_t kPlain = 0, kBitFields = 3, kAlphaBitFields = 6;
    // Compressed rows have no fixed size, so their length is left to the decoder.
    if (compression == kPlain || compression == kBitFields || compression == kAlphaBitFields) {
        // Rows are padded to 32 bits: width 10 at 4 bits is 40 bits, and (40 + 31) / 32 * 4 gives
        // 8 bytes.
        const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        const int64_t length = in.Length();
        if (pixelOffset + rowBytes * height > length) {
            return Error(fmt::format("the file is truncated: {} x {} pixels need {} bytes, it has {}",
                                     width, height, pixelOffset + rowBytes * height, length));
        }
    }
    return result;
}

bool IsJpegFrameMarker(uint8_t marker) {
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: segments after the start marker, each "FF marker length(2, big-endian) data"; the frame
// header segment holds precision, height, width.
PictureHeaderResult ReadJpeg(ByteReader& in) {
    // Just past the start-of-image marker.
    in.Seek(2);
    while (in.Ok()) {
        // A failed read returns 0, which also differs from 0xFF, so the reader's state decides
        // between a corrupt and a truncated file.
        if (in.U8() != 0xFF) return in.Ok() ? Error("corrupt JPEG: a segment lacks its marker") : Truncated();
        uint8_t marker = in.U8();
        while (marker == 0xFF && in.Ok()) marker = in.U8();  // fill bytes
        // These markers carry no length field, so the loop goes straight on to the next marker.
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone) continue;
        // End of image or start of scan before any frame header means the size never appears.
        if (marker == 0xD9 || marker == 0xDA) return Error("corrupt JPEG: no frame header before the image data");
        const uint16_t length = in.U16Be();
        if (!in.Ok()) break;
        // The length counts its own two bytes, so the skip below passes length - 2 bytes of data.
        if (length < 2) return Error("corrupt JPEG: a segment is shorter than its length field");
        if (IsJpegFrameMarker(marker)) {
            // The sample precision byte.
            in.Skip(1);
            const int64_t height = in.U16Be();
            const int64_t width = in.U16Be();
            if (!in.Ok()) break;
            // A height of 0 is refused by CheckSize as an empty size.
            return CheckSize(PictureKind::Jpeg, width, height);
        }
        in.Skip(length - 2);
    }
    return Truncated();
}

// PNG: the signature, then the IHDR chunk (length, "IHDR", width and height big-endian).
PictureHeaderResult ReadPng(ByteReader& in) {
    // Past the eight-byte signature, then past the chunk's 4-byte length.
    in.Seek(8);
    in.Skip(4);
    // The && stops at the first mismatch, so fewer bytes may be read and the size fields are then
    // read from other bytes; ihdr is false and the result is an error either way, unless the file
    // ended first.
    const bool ihdr = in.U8() == 'I' && in.U8() == 'H' && in.U8() == 'D' && in.U8() == 'R';
    const int64_t width = static_cast<int64_t>(in.U16Be()) << 16 | in.U16Be();
    const int64_t height = static_cast<int64_t>(in.U16Be()) << 16 | in.U16Be();
    if (!in.Ok()) return Truncated();
    if (!ihdr) return Error("corrupt PNG: the header chunk is missing");
    return CheckSize(PictureKind::Png, width, height);
}

void SkipGifSubBlocks(ByteReader& in) {
    // Each sub-block is a size byte followed by that many bytes; a size of 0 ends the sequence.
    for (uint8_t size = in.U8(); size != 0 && in.Ok(); size = in.U8()) in.Skip(size);
}

// GIF: the logical screen's size, then blocks up to the first image, whose own size decoders use.
PictureHeaderResult ReadGif(ByteReader& in) {
    // Past the six-byte signature.
    in.Seek(6);
    const int64_t screenWidth = in.U16Le();
    const int64_t screenHeight = in.U16Le();
    const uint8_t flags = in.U8();
    // The background colour index and the pixel aspect ratio.
    in.Skip(2);
    if (!in.Ok()) return Truncated();
    // An oversized logical screen is refused through CheckSize with the screen's own size; a
    // smaller screen, even 0 x 0, is not checked, since the first image's size is what counts.
    if (screenWidth > kMaxPictureSide || screenHeight > kMaxPictureSide) {
        return CheckSize(PictureKind::Gif, screenWidth, screenHeight);
    }
    // Bit 7 marks a global colour table of 2 << n three-byte entries, n being the low three bits:
    // n = 7 gives 256 entries, 768 bytes.
    if (flags & 0x80) in.Skip(3 * (int64_t{2} << (flags & 0x07)));
    while (in.Ok()) {
        const uint8_t block = in.U8();
        if (!in.Ok()) break;
        if (block == 0x21) {  // extension: label, then sub-blocks
            // The extension's label byte.
            in.Skip(1);
            SkipGifSubBlocks(in);
        } else if (block == 0x2C) {  // image descriptor
            // The image's left and top positions.
            in.Skip(4);
            const int64_t width = in.U16Le();
            const int64_t height = in.U16Le();
            if (!in.Ok()) break;
            return CheckSize(PictureKind::Gif, width, height);
        } else if (block == 0x3B) {
            return Error("corrupt GIF: it holds no image");
        } else {
            return Error(fmt::format("corrupt GIF: unknown block {:#04x}", block));
        }
    }
    return Truncated();
}

}  // namespace

std::optional<std::string> RefusePictureSize(int64_t width, int64_t height) {
    // Checks run in order: empty size, each side, then the product. For example 8000 x 7000 passes
    // the side limit, but its 56 million pixels exceed kMaxPicturePixels.
    if (width <= 0 || height <= 0) {
        return fmt::format("the picture claims an empty size of {} x {} pixels", width, height);
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return fmt::format("the picture claims {} x {} pixels, more than {} a side", width, height,
                           kMaxPictureSide);
    }
    if (width * height > kMaxPicturePixels) {
        return fmt::format("the picture claims {} x {} pixels, more than {} in all", width, height,
                           kMaxPicturePixels);
    }
    return std::nullopt;
}

PictureHeaderResult ReadPictureHeader(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    // The first bytes are looked at, not read: a short file of one kind must not fail as too short
    // for another kind's longer signature.
    std::array<uint8_t, 8> magic{};
    // For a file shorter than eight bytes, the remaining bytes stay zero.
    std::copy_n(bytes.begin(), std::min(bytes.size(), magic.size()), magic.begin());
    // Two bytes are enough to pick BMP, so a file of only "BM" reaches ReadBmp and is reported as
    // truncated there, not as too short.
    if (magic[0] == 'B' && magic[1] == 'M') return ReadBmp(reader);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpeg(reader);
    if (magic[0] == 'G' && magic[1] == 'I' && magic[2] == 'F' && magic[3] == '8' &&
        (magic[4] == '7' || magic[4] == '9') && magic[5] == 'a') {
        return ReadGif(reader);
    }
    constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (magic == kPngSignature) return ReadPng(reader);
    // Reached only when no signature matched.
    if (bytes.size() < 6) return Error("the file is too short to be a picture");
    return Error("not a BMP, JPEG, GIF or PNG picture");
}

}  // namespace tovrik::image
