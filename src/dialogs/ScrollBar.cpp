/*
 * Draws the widget kit's scroll bar into a bitmap and turns a click on it into a value. Both work
 * on the distance along the bar. There is an arrow square kScrollBarThickness long at each end,
 * and a track between them where a one-square thumb sits in proportion to nValue / nMax. Draw and
 * ValueAt share this geometry, so a change to one must be matched in the other.
 */
#include "dialogs/ScrollBar.h"

#include <algorithm>

namespace tovrik::dialogs {
namespace {

using image::Bitmap;
using image::PixelRect;
using image::Rgb;

constexpr Rgb kTrough{224, 224, 224};
constexpr Rgb kButtonFace{192, 192, 192};
constexpr Rgb kButtonEdge{96, 96, 96};
constexpr Rgb kArrowInk{0, 0, 0};
constexpr Rgb kArrowGrey{150, 150, 150};

// The length of the bar along its direction, and the position along it of a point.
int Length(const ScrollBar& bar) { return bar.bHorizontal ? bar.rect.Width() : bar.rect.Height(); }
int Along(const ScrollBar& bar, int x, int y) { return bar.bHorizontal ? x - bar.rect.nLeft : y - bar.rect.nTop; }

// A square at distance `from` along the bar.
PixelRect Square(const ScrollBar& bar, int from) {
    return bar.bHorizontal ? PixelRect::FromSize(bar.rect.nLeft + from, bar.rect.nTop, kScrollBarThickness, bar.rect.Height())
                           : PixelRect::FromSize(bar.rect.nLeft, bar.rect.nTop + from, bar.rect.Width(), kScrollBarThickness);
}

int ThumbFrom(const ScrollBar& bar) {
    // The track is the length less the two arrows and the thumb itself. Example: a bar 200 long
    // has a track of 200 - 51 = 149, and value 3 of 6 puts the thumb at 17 + 74 = 91.
    const int track = Length(bar) - 3 * kScrollBarThickness;
    return kScrollBarThickness + (bar.nMax > 0 ? track * bar.nValue / bar.nMax : 0);
}

void DrawButton(Bitmap& picture, const PixelRect& r) {
    picture.Fill(r, kButtonEdge);
    picture.Fill(PixelRect{r.nLeft + 1, r.nTop + 1, r.nRight - 1, r.nBottom - 1}, kButtonFace);
}

// A small filled triangle pointing back (left or up) or forward (right or down).
void DrawArrow(Bitmap& picture, const PixelRect& r, bool horizontal, bool forward, Rgb ink) {
    const int cx = (r.nLeft + r.nRight) / 2, cy = (r.nTop + r.nBottom) / 2;
    // Row k is 2k + 1 pixels wide at distance tip from the centre. The four rows form a triangle 4
    // deep and 7 wide, with its point at -2 (back) or +2 (forward).
    for (int k = 0; k < 4; ++k) {
        const int tip = forward ? 2 - k : k - 2;
        for (int s = -k; s <= k; ++s) {
            if (horizontal) picture.SetPixel(cx + tip, cy + s, ink);
            else picture.SetPixel(cx + s, cy + tip, ink);
        }
    }
}

}  // namespace

void ScrollBar::Draw(Bitmap& picture) const {
    picture.Fill(rect, kTrough);
    const Rgb ink = bEnabled ? kArrowInk : kArrowGrey;
    const PixelRect back = Square(*this, 0), forward = Square(*this, Length(*this) - kScrollBarThickness);
    DrawButton(picture, back);
    DrawButton(picture, forward);
    DrawArrow(picture, back, bHorizontal, false, ink);
    DrawArrow(picture, forward, bHorizontal, true, ink);
    if (bEnabled) DrawButton(picture, Square(*this, ThumbFrom(*this)));
}

std::optional<int> ScrollBar::ValueAt(int x, int y) const {
    if (!bEnabled || !rect.Contains(x, y)) return std::nullopt;
    const int along = Along(*this, x, y);
    // A click on either arrow steps by one and stays within 0 to nMax.
    if (along < kScrollBarThickness) return std::max(0, nValue - 1);
    if (along >= Length(*this) - kScrollBarThickness) return std::min(nMax, nValue + 1);
    const int track = Length(*this) - 3 * kScrollBarThickness;
    // Half a thumb is taken off so that the click lands on the thumb's centre, and adding track /
    // 2 rounds to nearest. Example: with track 149 and nMax 6, a click 91 along gives 91 - 17 - 8
    // = 66, and (396 + 74) / 149 = 3.
    const int position = along - kScrollBarThickness - kScrollBarThickness / 2;
    // A bar too short to have a track keeps its value instead of dividing by zero.
    if (track <= 0) return nValue;
    return std::clamp((position * nMax + track / 2) / track, 0, nMax);
}

}  // namespace tovrik::dialogs
