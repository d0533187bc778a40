// Points and rectangles in whole pixels, as the drawing code and the window mapping use them.
//
// A rectangle is given by its edges; right and bottom lie just outside it, so its width is
// right - left. A rectangle whose right is not beyond its left (or bottom beyond top) is empty.
#pragma once

#include <algorithm>

namespace tovrik::image {

struct PixelPoint {
    int nX = 0;
    int nY = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;

    static constexpr PixelRect FromSize(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }
    constexpr int Width() const { return nRight - nLeft; }
    constexpr int Height() const { return nBottom - nTop; }
    constexpr bool IsEmpty() const { return nRight <= nLeft || nBottom <= nTop; }
    constexpr bool Contains(int x, int y) const { return x >= nLeft && x < nRight && y >= nTop && y < nBottom; }
    constexpr PixelRect Intersect(const PixelRect& other) const {
        return {std::max(nLeft, other.nLeft), std::max(nTop, other.nTop),
                std::min(nRight, other.nRight), std::min(nBottom, other.nBottom)};
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace tovrik::image
