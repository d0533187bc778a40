/*
 * Draws the icon pixel by pixel: a see-through background, then a disc and rim chosen by distance
 * from the centre, then two crossing bars.
 */
#include "platform/ProgramIcon.h"

namespace tovrik::platform {

using image::Bitmap;
using image::PixelRect;
using image::Rgb;

Bitmap MakeProgramIcon() {
    constexpr int kSize = 32;
    constexpr Rgb kRim{30, 60, 200}, kDisc{255, 255, 255}, kCross{220, 30, 30};
    Bitmap icon(kSize, kSize);
    icon.Fill(icon.Bounds(), kProgramIconClear);
    // Squared distances from the centre (15.5, 15.5), doubled to stay in whole numbers.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Doubled offsets run from -31 to 31 in steps of 2; the corner (0, 0) gives 961 + 961
            // = 1922, beyond 31 * 31, so it stays clear.
            const int dx = 2 * x - (kSize - 1), dy = 2 * y - (kSize - 1);
            const int distance = dx * dx + dy * dy;
            if (distance <= 26 * 26) icon.SetPixel(x, y, kDisc);
            else if (distance <= 31 * 31) icon.SetPixel(x, y, kRim);
        }
    }
    // The two bars are 6 pixels thick and 20 long and share the square 13..18 on both axes.
    icon.Fill(PixelRect::FromSize(13, 6, 6, 20), kCross);
    icon.Fill(PixelRect::FromSize(6, 13, 20, 6), kCross);
    return icon;
}

}  // namespace tovrik::platform
