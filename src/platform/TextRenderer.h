// Text in dialog windows: a font by family name, size in points, weight and style, drawn onto a
// Bitmap with smooth edges. The desktop's font configuration picks the file: "Arial" finds a font of
// the same metrics, "Arial Black" a heavy sans. Points are at 96 pixels per inch, as the dialogs'
// sizes assume. Both backends draw real glyphs; no display is needed.
#pragma once

#include "image/Bitmap.h"

#include <string>
#include <string_view>

namespace tovrik::platform {

struct FontSpec {
    std::string strFamily = "Arial";
    double dPoints = 9;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool operator==(const FontSpec&) const = default;
};

struct TextSize {
    int nWidth = 0;
    int nHeight = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // The size of one line of 8-bit text; the height is the font's line height, also for "".
    virtual TextSize Measure(const FontSpec& font, std::string_view text) = 0;
    // One line with its top-left at (x, y), blended over what the bitmap holds; clipped to it.
    virtual void Draw(image::Bitmap& target, int x, int y, const FontSpec& font, std::string_view text,
                      image::Rgb colour) = 0;
};

}  // namespace tovrik::platform
