// The game window: borderless, showing the 800 x 600 game picture either on the desktop's full
// screen (scaled with its aspect kept, never changing the monitor's mode) or in a window of
// 800 x 600 points. Alt+Enter switches between the two. Its graphics device draws the picture;
// mouse positions reach the listener in game pixels through the same mapping the drawing uses.
#pragma once

#include "core/GameArea.h"
#include "platform/GraphicsDevice.h"
#include "platform/ViewportMapping.h"
#include "platform/Window.h"

#include <string>

namespace tovrik::platform {

struct GameWindowOptions {
    std::string strCaption = "Tovrik 1.0";
    bool bFullScreen = true;
};

class GameWindow : public Window {
public:
    int Width() const override { return kGameWidth; }
    int Height() const override { return kGameHeight; }

    // Full screen takes effect when the display mode is set (GraphicsDevice::SetDisplayMode) and
    // at once while one is set.
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual ViewportMapping Mapping() const = 0;
    virtual GraphicsDevice& Graphics() = 0;
};

}  // namespace tovrik::platform
