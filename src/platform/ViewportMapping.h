// The one mapping between the game's picture and a window: where the picture is drawn and which
// game pixel lies under the mouse.
//
// The game picture (800 x 600 game pixels) is scaled to the largest size that fits the window's
// drawable area with its aspect kept, and centred; the rest stays black (letterbox, on either
// axis). A window has a size in points (what mouse events use) and a drawable size in pixels
// (what drawing uses); on high-DPI screens the two differ. Drawing and mouse go through the same
// picture rectangle, so a click lands on the pixel that is shown under the pointer.
#pragma once

#include "core/GameArea.h"
#include "image/PixelGeometry.h"

namespace tovrik::platform {

class ViewportMapping {
public:
    ViewportMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                    int gameWidth = kGameWidth, int gameHeight = kGameHeight);

    // The picture's place in the drawable area, in drawable pixels; empty for an empty window.
    image::PixelRect PictureRect() const { return m_rectPicture; }
    // The game pixel under a point of the window (in points), clamped into the picture, so a
    // pointer on the black bars or outside the window gives the nearest edge pixel.
    image::PixelPoint WindowToGame(double x, double y) const;

private:
    int m_nWindowWidth;
    int m_nWindowHeight;
    int m_nDrawableWidth;
    int m_nDrawableHeight;
    int m_nGameWidth;
    int m_nGameHeight;
    image::PixelRect m_rectPicture;
};

}  // namespace tovrik::platform
