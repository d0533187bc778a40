// One copy of the accelerated drawing path: a rectangle of an object's picture surface onto the
// back buffer, already clipped to the screen. A frame is the list of its copies, in drawing order.
#pragma once

#include "image/PixelGeometry.h"

#include <vector>

namespace tovrik {

namespace platform {
class RenderSurface;
}  // namespace platform

class GameObject;

struct FrameCopy {
    // The object whose picture it is: its picture is filled again when the device lost it.
    GameObject* ptrObject = nullptr;
    platform::RenderSurface* ptrSource = nullptr;
    image::PixelRect destination;
    image::PixelRect source;

    // The same pixels land in the same place (whoever owns the picture).
    bool operator==(const FrameCopy& other) const {
        return ptrSource == other.ptrSource && destination == other.destination && source == other.source;
    }
};

// Makes the copies onto target, filling again the pictures that the device lost; false when a copy
// was not made.
bool DrawFrameCopies(const std::vector<FrameCopy>& copies, platform::RenderSurface& target);

}  // namespace tovrik
