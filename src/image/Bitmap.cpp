/*
 * Holds a picture as a row-major block of packed 32-bit pixels. The block comes from PixelMemory
 * and goes back through the deleter. Reads and writes are bounds-checked, fills are clipped, and
 * block copies are clipped on both sides. A negative width or height is clamped to 0.
 */
#include "image/Bitmap.h"

#include "image/PixelMemory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tovrik::image {

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, true) {}

// The deleter keeps the mapped byte count so the block is given back with the size it was taken
// with.
void Bitmap::PixelRelease::operator()(uint32_t* pixels) const { GiveBackPixels({pixels, nMappedBytes}); }

Bitmap::Pixels Bitmap::TakeStorage(size_t count, bool clear) {
    const PixelBlock block = TakePixels(count, clear);
    return Pixels(block.pPixels, PixelRelease{block.nMappedBytes});
}

Bitmap::Bitmap(int width, int height, bool clear)
    : m_nWidth(std::max(width, 0)), m_nHeight(std::max(height, 0)), m_pixels(TakeStorage(PixelCount(), clear)) {}

// Leaves the pixels uncleared, for callers that write every one of them.
Bitmap Bitmap::ToOverwrite(int width, int height) { return Bitmap(width, height, false); }

// Uncleared storage, since the copy overwrites every pixel.
Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.m_nWidth, other.m_nHeight, false) {
    std::copy_n(other.Data(), PixelCount(), Data());
}

// The moved-from picture is left 0 x 0, so its checked accessors touch no pixels.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : m_nWidth(std::exchange(other.m_nWidth, 0)),
      m_nHeight(std::exchange(other.m_nHeight, 0)),
      m_pixels(std::move(other.m_pixels)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    m_nWidth = std::exchange(other.m_nWidth, 0);
    m_nHeight = std::exchange(other.m_nHeight, 0);
    m_pixels = std::move(other.m_pixels);
    return *this;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    // Copying into a temporary first means a failed allocation leaves this picture as it was.
    if (this != &other) *this = Bitmap(other);
    return *this;
}

std::optional<Rgb> Bitmap::PixelAt(int x, int y) const {
    if (!Contains(x, y)) return std::nullopt;
    // The index is computed in size_t, so width times row cannot overflow int.
    return Unpack(m_pixels[static_cast<size_t>(y) * m_nWidth + x]);
}

void Bitmap::SetPixel(int x, int y, Rgb colour) {
    if (Contains(x, y)) m_pixels[static_cast<size_t>(y) * m_nWidth + x] = Pack(colour);
}

void Bitmap::Fill(const PixelRect& rect, Rgb colour) {
    const PixelRect area = rect.Intersect(Bounds());
    if (area.IsEmpty()) return;
    const uint32_t pixel = Pack(colour);
    for (int y = area.nTop; y < area.nBottom; ++y) {
        uint32_t* row = m_pixels.get() + static_cast<size_t>(y) * m_nWidth;
        std::fill(row + area.nLeft, row + area.nRight, pixel);
    }
}

void Bitmap::CopyFrom(const Bitmap& src, const PixelRect& srcRect, int dstX, int dstY) {
    // Clip the source to its picture, then the destination to this one, moving the other along.
    PixelRect from = srcRect.Intersect(src.Bounds());
    // Clipping the source's top-left moves the destination by the same amount. A source starting
    // at x = -3 is clipped to 0, and dstX advances by 3.
    dstX += from.nLeft - srcRect.nLeft;
    dstY += from.nTop - srcRect.nTop;
    const PixelRect to = PixelRect::FromSize(dstX, dstY, from.Width(), from.Height()).Intersect(Bounds());
    if (from.IsEmpty() || to.IsEmpty()) return;
    // The destination's clipping at its top-left likewise advances the source start. Both
    // rectangles keep the same size.
    from = PixelRect::FromSize(from.nLeft + (to.nLeft - dstX), from.nTop + (to.nTop - dstY),
                               to.Width(), to.Height());
    // memmove: src may be this very picture with overlapping rectangles.
    const bool upwards = &src == this && to.nTop > from.nTop;
    for (int i = 0; i < to.Height(); ++i) {
        const int row = upwards ? to.Height() - 1 - i : i;
        const uint32_t* in = src.m_pixels.get() +
                             static_cast<size_t>(from.nTop + row) * src.m_nWidth + from.nLeft;
        uint32_t* out = m_pixels.get() + static_cast<size_t>(to.nTop + row) * m_nWidth + to.nLeft;
        std::memmove(out, in, static_cast<size_t>(to.Width()) * sizeof(uint32_t));
    }
}

}  // namespace tovrik::image
