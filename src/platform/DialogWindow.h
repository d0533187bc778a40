// A small borderless window that the dialog code draws itself: it paints into the window's
// canvas and calls Present to show it. Mouse positions reach the listener in canvas pixels.
//
// A colour-keyed window shows the pixels of its key colour as holes to the desktop (the character
// window of the launch). Where the video driver cannot shape windows it is a plain window and
// IsShaped says so.
#pragma once

#include "image/Bitmap.h"
#include "image/PixelGeometry.h"
#include "image/Rgb.h"
#include "platform/Window.h"

#include <optional>
#include <string>

namespace tovrik::platform {

struct DialogWindowOptions {
    std::string strCaption;
    int nWidth = 0;
    int nHeight = 0;
    // None: where the desktop places new windows.
    std::optional<image::PixelPoint> position;
    bool bInTaskBar = false;
    // Pixels of this colour are see-through.
    std::optional<image::Rgb> colorKey;
};

class DialogWindow : public Window {
public:
    int Width() const override { return Canvas().Width(); }
    int Height() const override { return Canvas().Height(); }

    // The picture the window shows at the next Present; it has the window's size.
    virtual image::Bitmap& Canvas() = 0;
    virtual const image::Bitmap& Canvas() const = 0;
    virtual void Present() = 0;
    // A new size gives a new, black canvas.
    virtual void Resize(int width, int height) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual image::PixelPoint Position() const = 0;
    virtual void Minimize() = 0;
    virtual bool IsShaped() const = 0;
};

}  // namespace tovrik::platform
