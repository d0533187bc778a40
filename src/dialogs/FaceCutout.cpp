#include "dialogs/FaceCutout.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tovrik::dialogs {
namespace {

using image::Bitmap;
using image::Rgb;

constexpr uint32_t kMaskInside = 0xFFFFFF;
constexpr uint32_t kMaskOutside = 0x000000;

struct Point {
    double dX;
    double dY;
};

// The polygon's points in click order, moved so that the box's corner is the origin.
std::vector<Point> PolygonPoints(const std::vector<PolygonLine>& outline, const OutlineBounds& box) {
    std::vector<Point> points;
    points.reserve(outline.size());
    for (const PolygonLine& line : outline) {
        points.push_back({static_cast<double>(line.m_nTrueX1 - box.nMinX), static_cast<double>(line.m_nTrueY1 - box.nMinY)});
    }
    return points;
}

struct Crossing {
    double dX;
    int nDirection;
};

// Where the polygon's edges (closed from the last point to the first) cross the row's centre line,
// left to right, each +1 going down the picture and -1 going up.
std::vector<Crossing> RowCrossings(const std::vector<Point>& polygon, double rowY) {
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        const bool down = a.dY <= rowY && b.dY > rowY;
        const bool up = a.dY > rowY && b.dY <= rowY;
        if (!down && !up) continue;
        crossings.push_back({a.dX + (rowY - a.dY) * (b.dX - a.dX) / (b.dY - a.dY), down ? 1 : -1});
    }
    std::ranges::sort(crossings, {}, &Crossing::dX);
    return crossings;
}

// Calls inside(x, y) for every pixel of the width x height picture whose centre the polygon winds
// around a non-zero number of times; stops early when inside returns false.
template <typename Inside>
void ForEachPixelInside(const std::vector<Point>& polygon, int width, int height, Inside inside) {
    for (int y = 0; y < height; ++y) {
        const std::vector<Crossing> crossings = RowCrossings(polygon, y + 0.5);
        // The winding number at a point sums the crossings to its right.
        int winding = 0;
        for (const Crossing& crossing : crossings) winding += crossing.nDirection;
        size_t next = 0;
        for (int x = 0; x < width; ++x) {
            while (next < crossings.size() && crossings[next].dX <= x + 0.5) winding -= crossings[next++].nDirection;
            if (winding != 0 && !inside(x, y)) return;
        }
    }
}

// The mask (white inside) and the backdrop (black inside, transparent colour outside).
void FillPolygon(const std::vector<Point>& polygon, Bitmap& mask, Bitmap& backdrop) {
    mask.Fill(mask.Bounds(), Bitmap::Unpack(kMaskOutside));
    backdrop.Fill(backdrop.Bounds(), kTransparentColour);
    ForEachPixelInside(polygon, mask.Width(), mask.Height(), [&](int x, int y) {
        mask.SetPixel(x, y, Bitmap::Unpack(kMaskInside));
        backdrop.SetPixel(x, y, Rgb{0, 0, 0});
        return true;
    });
}

// One channel's blend of two values, rounded to even and cut to eight bits.
uint8_t Blend(double weight, double from, double to) {
    const double mixed = (1 - weight) * from + weight * to;
    return static_cast<uint8_t>(static_cast<int64_t>(RoundHalfEven(mixed)) & 0xFF);
}

Rgb Blend(double weight, Rgb from, Rgb to) {
    return {Blend(weight, from.nRed, to.nRed), Blend(weight, from.nGreen, to.nGreen),
            Blend(weight, from.nBlue, to.nBlue)};
}

Rgb Sample(const Bitmap& source, int x, int y) { return source.PixelAt(x, y).value_or(Rgb{0, 0, 0}); }

}  // namespace

int floor(double v) { return static_cast<int>(RoundHalfEven(v - 0.5)); }

int ceiling(double v) { return static_cast<int>(RoundHalfEven(v + 0.5)); }

OutlineBounds ComputeOutlineBounds(const std::vector<PolygonLine>& outline, int photoWidth, int photoHeight) {
    OutlineBounds box{photoWidth, photoHeight, 0, 0};
    const auto widen = [&box](int x, int y) {
        box.nMinX = std::min(box.nMinX, x);
        box.nMinY = std::min(box.nMinY, y);
        box.nMaxX = std::max(box.nMaxX, x);
        box.nMaxY = std::max(box.nMaxY, y);
    };
    for (const PolygonLine& line : outline) {
        widen(line.m_nTrueX1, line.m_nTrueY1);
        widen(line.m_nTrueX2, line.m_nTrueY2);
    }
    return box;
}

bool EnclosesArea(const std::vector<PolygonLine>& outline, int photoWidth, int photoHeight) {
    if (outline.size() < 3) return false;
    const OutlineBounds box = ComputeOutlineBounds(outline, photoWidth, photoHeight);
    bool any = false;
    ForEachPixelInside(PolygonPoints(outline, box), box.Width(), box.Height(), [&any](int, int) {
        any = true;
        return false;
    });
    return any;
}

Bitmap CutOutFace(const Bitmap& photo, const std::vector<PolygonLine>& outline) {
    const OutlineBounds box = ComputeOutlineBounds(outline, photo.Width(), photo.Height());
    Bitmap mask(box.Width(), box.Height());
    Bitmap backdrop(box.Width(), box.Height());
    FillPolygon(PolygonPoints(outline, box), mask, backdrop);
    Bitmap cutout(box.Width(), box.Height());
    cutout.CopyFrom(photo, image::PixelRect::FromSize(box.nMinX, box.nMinY, box.Width(), box.Height()), 0, 0);
    // photo AND mask keeps the face and blacks out the rest; OR backdrop greys the rest.
    const size_t count = static_cast<size_t>(cutout.Width()) * static_cast<size_t>(cutout.Height());
    for (size_t i = 0; i < count; ++i) {
        cutout.Data()[i] = (cutout.Data()[i] & mask.Data()[i]) | backdrop.Data()[i];
    }
    return cutout;
}

Bitmap Resize(const Bitmap& source, int nOrigWidth, int nOrigHeight, int nWidth, int nHeight) {
    Bitmap target(nWidth, nHeight);
    for (int j = 0; j < nHeight; ++j) {
        for (int i = 0; i < nWidth; ++i) {
            const double sx = static_cast<double>(nOrigWidth) / nWidth * i;
            const double sy = static_cast<double>(nOrigHeight) / nHeight * j;
            const int x0 = floor(sx), y0 = floor(sy);
            const int x1 = x0 + 1 < nOrigWidth ? x0 + 1 : x0;
            const int y1 = y0 + 1 < nOrigHeight ? y0 + 1 : y0;
            const double fx = sx - x0, fy = sy - y0;
            const Rgb top = Blend(fx, Sample(source, x0, y0), Sample(source, x1, y0));
            const Rgb bottom = Blend(fx, Sample(source, x0, y1), Sample(source, x1, y1));
            target.SetPixel(i, j, Blend(fy, top, bottom));
        }
    }
    return target;
}

void TransparentCopy(Bitmap& target, const Bitmap& source, int x, int y, int width, int height, Rgb key) {
    for (int sy = 0; sy < height; ++sy) {
        for (int sx = 0; sx < width; ++sx) {
            const std::optional<Rgb> pixel = source.PixelAt(sx, sy);
            if (pixel && *pixel != key) target.SetPixel(x + sx, y + sy, *pixel);
        }
    }
}

Bitmap ComposeDoctor(const Bitmap& suit, const Bitmap& face, int offsetX, int offsetY) {
    Bitmap doctor(kDoctorWidth, kDoctorHeight);
    doctor.Fill(doctor.Bounds(), kTransparentColour);
    doctor.CopyFrom(suit, image::PixelRect{0, 0, kDoctorWidth, kSuitHeight}, 0, kDoctorHeight - kSuitHeight);
    TransparentCopy(doctor, face, 16 + offsetX, offsetY, kFaceSide, kFaceSide, kTransparentColour);
    return doctor;
}

}  // namespace tovrik::dialogs
