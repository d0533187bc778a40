// A drawing surface of the graphics device (the accelerated path): a picture or the back buffer.
//
// Its pixels live in the renderer's memory, in the pixel format of the display mode that was set
// when it was made. The renderer may lose that memory (the device is reset); from then on every
// use reports SurfaceLost until GraphicsDevice::Restore, after which the owner fills it again.
// A surface may outlive its device; it is then lost for good.
#pragma once

#include "image/PixelFormat.h"

#include <cstdint>
#include <optional>

namespace tovrik::platform {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual image::PixelFormat Format() const = 0;
    virtual bool IsLost() const = 0;
    // The source colour key as a pixel value in Format(), if one is set.
    virtual std::optional<uint32_t> ColorKey() const = 0;
};

}  // namespace tovrik::platform
