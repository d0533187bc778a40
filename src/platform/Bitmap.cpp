/*
 * Holds a width by height grid of packed 32-bit pixels, row after row, zero-filled, with negative
 * sizes made zero. Every access clips to the bounds, so reads outside give none and writes outside
 * are dropped.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace tovrik::platform {

Bitmap::Bitmap(int width, int height)
    : m_nWidth(std::max(width, 0)),
      m_nHeight(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), 0) {}

std::optional<Rgb> Bitmap::PixelAt(int x, int y) const {
    if (!Contains(x, y)) return std::nullopt;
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
        uint32_t* row = m_pixels.data() + static_cast<size_t>(y) * m_nWidth;
        std::fill(row + area.nLeft, row + area.nRight, pixel);
    }
}

void Bitmap::CopyFrom(const Bitmap& src, const PixelRect& srcRect, int dstX, int dstY) {
    // Clip the source to its picture, then the destination to this one, moving the other along.
    PixelRect from = srcRect.Intersect(src.Bounds());
    // Example: a srcRect left of -3 clipped to 0 moves dstX right by 3, keeping each pixel's
    // place.
    dstX += from.nLeft - srcRect.nLeft;
    dstY += from.nTop - srcRect.nTop;
    const PixelRect to = PixelRect::FromSize(dstX, dstY, from.Width(), from.Height()).Intersect(Bounds());
    // An empty clip on either side copies nothing.
    if (from.IsEmpty() || to.IsEmpty()) return;
    // Shifts the source by what clipping the destination cut from its top-left, and shrinks it to
    // the destination's size.
    from = PixelRect::FromSize(from.nLeft + (to.nLeft - dstX), from.nTop + (to.nTop - dstY),
                               to.Width(), to.Height());
    // memmove: src may be this very picture with overlapping rectangles.
    const bool upwards = &src == this && to.nTop > from.nTop;
    for (int i = 0; i < to.Height(); ++i) {
        const int row = upwards ? to.Height() - 1 - i : i;
        const uint32_t* in = src.m_pixels.data() +
                             static_cast<size_t>(from.nTop + row) * src.m_nWidth + from.nLeft;
        uint32_t* out = m_pixels.data() + static_cast<size_t>(to.nTop + row) * m_nWidth + to.nLeft;
        std::memmove(out, in, static_cast<size_t>(to.Width()) * sizeof(uint32_t));
    }
}

}  // namespace tovrik::platform
