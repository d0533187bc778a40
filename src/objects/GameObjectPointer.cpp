// Pointer actions: whether the pointer is on an object (on one of its current frames, over a pixel
// that is not the transparent colour), which named region of the frame lies under it, and how the
// action travels down the tree. Children's positions are relative to their parent's.
#include "objects/GameObject.h"

#include "core/Text.h"
#include "image/Bitmap.h"
#include "image/Rgb.h"
#include "objects/FramePosition.h"

namespace tovrik {
namespace {


}  // namespace

bool GameObject::IsTransparentAt(int32_t x, int32_t y) const {
    if (!m_hPictureBitmap) return false;
    const std::optional<image::Rgb> pixel = m_hPictureBitmap->PixelAt(x, y);
    return pixel && *pixel == image::kTransparentColour;
}

bool GameObject::AreWeOnTheObject(int16_t x, int16_t y) {
    // Both drawing paths keep a readable copy of the picture, so the pixel test decides on both.
    if (!m_hPictureBitmap) return false;
    if (y == -1) return 0 <= x - xpos && x - xpos < width;
    const int32_t dx = x - xpos;
    const int32_t dy = y - ypos;
    if (dx < 0 || dy < 0 || dx > width || dy > height) return false;

    bool firstCollected = true;
    for (const auto& frame : m_colCurrFrames) {
        const image::PixelPoint origin = frame->Origin(xpos, ypos);
        if (!(origin.nX < x && x < origin.nX + frame->width && origin.nY < y && y < origin.nY + frame->height)) {
            continue;
        }
        if (firstCollected && (frame->textureX < 0 || frame->textureY < 0)) return false;
        firstCollected = false;
        if (!IsTransparentAt(frame->textureX + x - origin.nX, frame->textureY + y - origin.nY)) return true;
    }
    return false;
}

std::string GameObject::FindAssociatedRegion(int16_t x, int16_t y) {
    if (m_colRegions.Empty()) {
        m_strCurrRegion.clear();
        return "";
    }
    const AnimationFrame* chosen = nullptr;
    int32_t px = 0, py = 0;
    for (const auto& frame : m_colCurrFrames) {
        const image::PixelPoint origin = frame->Origin(xpos, ypos);
        if (x < origin.nX || x > origin.nX + frame->width || y < origin.nY || y > origin.nY + frame->height) continue;
        if (IsTransparentAt(frame->textureX + x - origin.nX, frame->textureY + y - origin.nY)) continue;
        chosen = frame.get();
        px = x - origin.nX;
        py = y - origin.nY;
    }
    const std::vector<Region>* regions =
        chosen && !EqualsNoCase(chosen->RegionName, "nothing") ? m_colRegions.Find(chosen->RegionName) : nullptr;
    if (regions == nullptr || regions->empty()) {
        m_strCurrRegion.clear();
        return "";
    }
    std::string found;
    for (const Region& region : *regions) {
        if (region.X1 <= px && px <= region.X2 && region.Y1 <= py && py <= region.Y2) {
            m_strCurrRegion = region.Name;
            found = region.Name;
        }
    }
    return found;
}

void GameObject::UpdateGameObject(int16_t x, int16_t y, std::string_view action) {
    std::string actionString;
    if (x == -1 && y == -1 && Visible) {
        actionString = std::string(action);
    } else if (Visible && AreWeOnTheObject(x, y)) {
        actionString = std::string(action) + FindAssociatedRegion(x, y);
    } else {
        actionString = "not" + std::string(action);
    }
    m_strLastAction = actionString;
    RunStateScript(actionString);

    for (const auto& child : ChildrenSnapshot()) {
        if (child->Visible) {
            child->UpdateGameObject(static_cast<int16_t>(x - xpos), static_cast<int16_t>(y - ypos), action);
        }
    }
}

std::string GameObject::PeekCurrentState(int16_t x, int16_t y, std::string_view action) {
    if (!AreWeOnTheObject(x, y)) return "nothing";
    return std::string(action) + FindAssociatedRegion(x, y);
}

}  // namespace tovrik
