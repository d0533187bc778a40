// One frame: a rectangle of the object's picture and the rule for where it is drawn (position codes,
// see FramePosition.h). A virtual frame takes part in positioning, sizing and hit tests but has no
// area of its own in the picture.
#pragma once

#include "image/PixelGeometry.h"
#include "objects/FramePosition.h"

#include <cstdint>
#include <string>

namespace tovrik {

struct AnimationFrame {
    std::string Name;
    // Key of the frame's region list, or "nothing".
    std::string RegionName;
    int32_t textureX = 0;
    int32_t textureY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ScreenX = 0;
    int32_t ScreenY = 0;
    // Size of the whole composed object while this frame is the first of a step; 0: the frame's own.
    int32_t FrameSetWidth = 0;
    int32_t FrameSetHeight = 0;
    bool IsVirt = false;
    // Where the frame's record starts (its name line) and the region file it names, for reports.
    std::string strSourceFile{};
    int nSourceLine = 0;
    std::string strRegionFile{};

    // The object's size while this frame is the first of a step: the composed size where the frame
    // gives one, else the frame's own.
    image::PixelPoint ObjectSize() const {
        const bool composed = FrameSetWidth != 0 || FrameSetHeight != 0;
        return composed ? image::PixelPoint{FrameSetWidth, FrameSetHeight} : image::PixelPoint{width, height};
    }
    // Where the frame's top-left corner lands for an object at (xpos, ypos).
    image::PixelPoint Origin(int32_t xpos, int32_t ypos) const {
        return {ResolveFramePosition(xpos, ScreenX), ResolveFramePosition(ypos, ScreenY)};
    }
};

}  // namespace tovrik
