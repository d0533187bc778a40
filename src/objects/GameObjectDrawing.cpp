// Drawing an object tree, one algorithm for every object kind. An invisible object hides its whole
// subtree. A visible object with a picture draws its current frames in order, each at its resolved
// position plus the offsets; then its visible children, placed by the object's own position (not
// by the offsets it was given), so a child's position is relative to its parent's, as in hit
// tests. There is no depth sorting: what is drawn later covers what was drawn earlier.
//
// Accelerated path: keyed copies from the picture surface, clipped to the 800 x 600 screen; a
// virtual frame stretches the picture's top-left pixel over its rectangle. The copies are listed
// before they are made, so that the frame composer can tell whether a frame differs from the last. Bitmap path: opaque
// copies from the picture bitmap, virtual frames like any other.
#include "core/GameArea.h"
#include "objects/GameObject.h"

#include "core/Text.h"
#include "graphics/GraphicsSetup.h"
#include "image/Bitmap.h"
#include "objects/FramePosition.h"
#include "objects/PictureSurfaces.h"
#include "platform/GraphicsDevice.h"
#include "platform/RenderSurface.h"

#include <optional>
#include <vector>

namespace tovrik {
namespace {

bool HasPicture(const GameObject& object) {
    return !object.PictureName.empty() && !EqualsNoCase(object.PictureName, "nothing");
}

// Where a frame's top-left corner lands on the target.
image::PixelPoint FrameOrigin(const GameObject& object, const AnimationFrame& frame, int offsetX, int offsetY) {
    const image::PixelPoint origin = frame.Origin(object.xpos, object.ypos);
    return {origin.nX + offsetX, origin.nY + offsetY};
}

struct BlitRects {
    image::PixelRect destination;
    image::PixelRect source;
};

// Moves an edge of the destination that lies off [0, limit] onto it, and the same edge of the source by
// the same amount, so that the copy stays one to one.
void ClipAxis(int& dstLow, int& dstHigh, int& srcLow, int& srcHigh, int limit) {
    if (dstLow < 0) {
        srcLow -= dstLow;
        dstLow = 0;
    }
    if (dstHigh > limit) {
        srcHigh -= dstHigh - limit;
        dstHigh = limit;
    }
}

BlitRects ClipToScreen(BlitRects rects) {
    image::PixelRect& dst = rects.destination;
    image::PixelRect& src = rects.source;
    ClipAxis(dst.nLeft, dst.nRight, src.nLeft, src.nRight, kGameWidth);
    ClipAxis(dst.nTop, dst.nBottom, src.nTop, src.nBottom, kGameHeight);
    return rects;
}

// A picture surface that the device lost is restored and filled again from the picture as loaded.
// A copy can also report a loss of the target; the picture then has nothing to reload.
void ReloadLostPicture(GameObject& object) {
    if (!object.m_ptrPictureDD || !object.m_ptrPictureDD->IsLost() || !object.m_hPictureBitmap) return;
    RefillPictureSurface(*object.m_ptrPictureDD, *object.m_hPictureBitmap);
}

// The copy of one frame, or none when it falls wholly off the screen.
std::optional<FrameCopy> CopyOfFrame(GameObject& object, const AnimationFrame& frame, int offsetX, int offsetY) {
    const image::PixelPoint origin = FrameOrigin(object, frame, offsetX, offsetY);
    BlitRects rects = ClipToScreen({image::PixelRect::FromSize(origin.nX, origin.nY, frame.width, frame.height),
                                    image::PixelRect::FromSize(frame.textureX, frame.textureY, frame.width,
                                                                  frame.height)});
    if (rects.destination.IsEmpty()) return std::nullopt;
    if (frame.IsVirt) rects.source = {0, 0, 1, 1};
    return FrameCopy{&object, object.m_ptrPictureDD.get(), rects.destination, rects.source};
}

void DrawFrameOnBitmap(const GameObject& object, const AnimationFrame& frame, image::Bitmap& target,
                       int offsetX, int offsetY) {
    const image::PixelPoint origin = FrameOrigin(object, frame, offsetX, offsetY);
    target.CopyFrom(*object.PictureHandle,
                    image::PixelRect::FromSize(frame.textureX, frame.textureY, frame.width, frame.height),
                    origin.nX, origin.nY);
}

}  // namespace

bool DrawFrameCopies(const std::vector<FrameCopy>& copies, platform::RenderSurface& target) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr) return false;
    bool all = true;
    for (const FrameCopy& copy : copies) {
        const platform::BlitResult result = device->Blit(target, copy.destination, *copy.ptrSource, copy.source,
                                                         platform::BlitKey::SourceColorKey);
        if (result == platform::BlitResult::SurfaceLost) ReloadLostPicture(*copy.ptrObject);
        all = all && result == platform::BlitResult::Ok;
    }
    return all;
}

void GameObject::CollectFrameCopies(std::vector<FrameCopy>& copies, int16_t offsetX, int16_t offsetY) {
    if (!Visible) return;
    if (HasPicture(*this) && m_ptrPictureDD && PictureDevice() != nullptr) {
        for (const std::shared_ptr<AnimationFrame>& frame : m_colCurrFrames) {
            if (!frame) continue;
            if (std::optional<FrameCopy> copy = CopyOfFrame(*this, *frame, offsetX, offsetY)) copies.push_back(*copy);
        }
    }
    for (auto& entry : Children) {
        const std::shared_ptr<GameObject>& child = entry.value;
        if (child && child->Visible) child->CollectFrameCopies(copies, xpos, ypos);
    }
}

void GameObject::RefreshDirectXDD(platform::RenderSurface& target, int16_t offsetX, int16_t offsetY) {
    std::vector<FrameCopy> copies;
    CollectFrameCopies(copies, offsetX, offsetY);
    DrawFrameCopies(copies, target);
}

void GameObject::Refresh(image::Bitmap& target, int16_t offsetX, int16_t offsetY) {
    if (!Visible) return;
    if (HasPicture(*this) && PictureHandle) {
        for (const std::shared_ptr<AnimationFrame>& frame : m_colCurrFrames) {
            if (frame) DrawFrameOnBitmap(*this, *frame, target, offsetX, offsetY);
        }
    }
    for (auto& entry : Children) {
        const std::shared_ptr<GameObject> child = entry.value;
        if (child && child->Visible) child->Refresh(target, xpos, ypos);
    }
}

}  // namespace tovrik
