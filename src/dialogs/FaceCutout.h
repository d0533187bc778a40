// The photo wizard's picture work: the outline a parent clicks around the child's face, the cut-out
// of the photo inside it, the scaler that makes the 32 x 32 face, and the doctor figure with that
// face on the suit. Each step is exact to the pixel, because the pictures it makes are the game's:
// RGB(200, 200, 200) is the game's transparent colour, so it marks what lies outside the face.
#pragma once

#include "dialogs/DialogForm.h"
#include "image/Bitmap.h"

#include <vector>

namespace tovrik::dialogs {

inline constexpr int kFaceSide = 32;
inline constexpr int kDoctorWidth = 64;
inline constexpr int kDoctorHeight = 128;
inline constexpr int kSuitHeight = 96;

// One outline point in the photo's own pixels, with the point before it (for the first point,
// itself): the line drawn for it runs from the one to the other.
struct PolygonLine {
    int m_nTrueX1 = 0;
    int m_nTrueY1 = 0;
    int m_nTrueX2 = 0;
    int m_nTrueY2 = 0;
};

struct OutlineBounds {
    int nMinX = 0;
    int nMinY = 0;
    int nMaxX = 0;
    int nMaxY = 0;
    int Width() const { return nMaxX - nMinX; }
    int Height() const { return nMaxY - nMinY; }
};

// Rounds v - 0.5 (floor) or v + 0.5 (ceiling) to a whole number, halves to the even one: so
// floor(3) is 2 and floor(4) is 4. The scaler depends on exactly this.
int floor(double v);
int ceiling(double v);

// The box around every point of every record, starting from the photo's size as the minimum.
OutlineBounds ComputeOutlineBounds(const std::vector<PolygonLine>& outline, int photoWidth, int photoHeight);

// Whether the outline can be cut out: at least three points around at least one pixel's centre.
bool EnclosesArea(const std::vector<PolygonLine>& outline, int photoWidth, int photoHeight);

// The W x H rectangle of the photo at the box's corner with every pixel outside the polygon of the
// points (filled by the non-zero winding rule, at pixel centres) set to the transparent colour.
image::Bitmap CutOutFace(const image::Bitmap& photo, const std::vector<PolygonLine>& outline);

// Bilinear scaling of the source's nOrigWidth x nOrigHeight pixels to nWidth x nHeight, with floor
// above, each blend rounded to even and cut to eight bits; a pixel that cannot be read is black.
image::Bitmap Resize(const image::Bitmap& source, int nOrigWidth, int nOrigHeight, int nWidth, int nHeight);

// Copies the width x height pixels of source from its top-left to (x, y) of target, leaving out the
// pixels exactly of the key colour; what falls outside target is cut off.
void TransparentCopy(image::Bitmap& target, const image::Bitmap& source, int x, int y, int width, int height,
                     image::Rgb key);

// The 64 x 128 doctor figure: transparent ground, the 64 x 96 suit at (0, 32) opaque, the 32 x 32
// face at (16 + offsetX, offsetY) with its transparent pixels left out.
image::Bitmap ComposeDoctor(const image::Bitmap& suit, const image::Bitmap& face, int offsetX, int offsetY);

}  // namespace tovrik::dialogs
