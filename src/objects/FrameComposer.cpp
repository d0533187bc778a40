// Frame composition on the two drawing paths: the same three trees in the same order, drawn with
// no offset, then one copy of the whole back buffer to the screen.
//
// On the accelerated path a frame is composed and presented only when it would differ from the
// one on the screen: when its list of copies differs from the last frame's, or when anything
// changed on the device since (a picture filled again, a surface lost, another back buffer).
// Composing the same copies again onto the back buffer would give the same pixels, as every copy
// overwrites what lies under it; so when only some copies changed, only the area they cover is
// composed again. The bitmap path composes every tick: its pictures are plain
// memory that anything may write to.
#include "core/GameArea.h"
#include "objects/FrameComposer.h"

#include "core/Text.h"
#include "image/Bitmap.h"
#include "objects/FrameCopy.h"
#include "objects/GameObject.h"
#include "platform/GameWindow.h"
#include "shell/GlobalVariables.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovrik {
namespace {


bool g_bComposeEveryTick = false;
FrameOverlay g_overlay;
// The overlay's surface on the accelerated path, and what the back buffer held under the overlay
// (the back buffer is never cleared, so the overlay must not stay in it); made again for another
// device or once lost.
std::unique_ptr<platform::RenderSurface> g_ptrOverlaySurface;
std::unique_ptr<platform::RenderSurface> g_ptrUnderOverlay;
const platform::GraphicsDevice* g_ptrOverlayDevice = nullptr;
uint64_t g_nComposedFrames = 0;

// What the frame on the screen was made of, to tell whether the next one differs.
struct ShownFrame {
    const platform::GraphicsDevice* ptrDevice = nullptr;
    const platform::RenderSurface* ptrBackBuffer = nullptr;
    uint64_t nDeviceChanges = 0;
    std::vector<FrameCopy> copies;
};
ShownFrame g_shown;

// Draws the layers bottom to top with draw(tree).
void DrawLayers(const FrameLayers& layers, const std::function<void(GameObject&)>& draw) {
    draw(*layers.ptrCurrentScreen);
    if (layers.ptrToolsScreen != nullptr && EqualsNoCase(layers.strToolsState, "on")) draw(*layers.ptrToolsScreen);
    if (layers.ptrCursorsScreen != nullptr) draw(*layers.ptrCursorsScreen);
}

image::Bitmap DrawOverlay() {
    image::Bitmap canvas(kGameWidth, kGameHeight);
    canvas.Fill(canvas.Bounds(), image::kTransparentColour);
    g_overlay(canvas);
    return canvas;
}

constexpr image::PixelRect kWholeFrame{0, 0, kGameWidth, kGameHeight};

// Copies the overlay's own pixels onto the back buffer, through a keyed surface, keeping what lay
// under it; true when the back buffer holds the overlay.
bool OverlayAccelerated(platform::GraphicsDevice& device, platform::RenderSurface& backBuffer) {
    const bool stale = !g_ptrOverlaySurface || !g_ptrUnderOverlay || g_ptrOverlayDevice != &device ||
                       g_ptrOverlaySurface->IsLost() || g_ptrUnderOverlay->IsLost();
    if (stale) {
        g_ptrOverlaySurface = device.CreateSurface(kGameWidth, kGameHeight);
        g_ptrUnderOverlay = device.CreateSurface(kGameWidth, kGameHeight);
        g_ptrOverlayDevice = &device;
        if (!g_ptrOverlaySurface || !g_ptrUnderOverlay) return false;
    }
    platform::RenderSurface& surface = *g_ptrOverlaySurface;
    if (device.Fill(surface, DrawOverlay()) != platform::BlitResult::Ok) return false;
    if (device.SetColorKey(surface, static_cast<uint32_t>(Globals().g_nTransparentKey)) != platform::BlitResult::Ok) {
        return false;
    }
    using platform::BlitKey;
    if (device.Blit(*g_ptrUnderOverlay, kWholeFrame, backBuffer, kWholeFrame, BlitKey::None) != platform::BlitResult::Ok) {
        return false;
    }
    device.Blit(backBuffer, kWholeFrame, surface, kWholeFrame, BlitKey::SourceColorKey);
    return true;
}

void RemoveOverlayAccelerated(platform::GraphicsDevice& device, platform::RenderSurface& backBuffer) {
    device.Blit(backBuffer, kWholeFrame, *g_ptrUnderOverlay, kWholeFrame, platform::BlitKey::None);
}

void OverlayBitmap(image::Bitmap& backBuffer) {
    const image::Bitmap overlay = DrawOverlay();
    const uint32_t transparent = image::Bitmap::Pack(image::kTransparentColour);
    const int width = std::min(overlay.Width(), backBuffer.Width());
    const int height = std::min(overlay.Height(), backBuffer.Height());
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = overlay.Data() + static_cast<size_t>(y) * overlay.Width();
        uint32_t* to = backBuffer.Data() + static_cast<size_t>(y) * backBuffer.Width();
        for (int x = 0; x < width; ++x) {
            if (from[x] != transparent) to[x] = from[x];
        }
    }
}

// The back buffer still holds the frame on the screen, and only what its copies give.
bool HoldsShownFrame(const platform::GraphicsDevice& device, const platform::RenderSurface& backBuffer) {
    return !g_bComposeEveryTick && !g_overlay && g_shown.ptrDevice == &device && g_shown.ptrBackBuffer == &backBuffer &&
           g_shown.nDeviceChanges == device.ChangeCount();
}

bool IsOnScreen(const platform::GraphicsDevice& device, const platform::RenderSurface& backBuffer,
                const std::vector<FrameCopy>& copies) {
    return HoldsShownFrame(device, backBuffer) && g_shown.copies == copies;
}

image::PixelRect Bounding(const image::PixelRect& a, const image::PixelRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.nLeft, b.nLeft), std::min(a.nTop, b.nTop), std::max(a.nRight, b.nRight),
            std::max(a.nBottom, b.nBottom)};
}

// Where the frame differs from the one on the screen, when the copies pair up one to one: outside
// it every pixel gets the same copies in the same order, so composing anew would leave it as it is.
std::optional<image::PixelRect> ChangedArea(const std::vector<FrameCopy>& shown, const std::vector<FrameCopy>& copies) {
    if (shown.size() != copies.size()) return std::nullopt;
    image::PixelRect area;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (shown[i] == copies[i]) continue;
        area = Bounding(area, Bounding(shown[i].destination, copies[i].destination));
    }
    return area;
}

// The copies cut to the area, in drawing order; none when a stretched copy reaches into it, since a
// part of a stretch need not give the pixels of the whole.
std::optional<std::vector<FrameCopy>> CopiesWithin(const std::vector<FrameCopy>& copies, const image::PixelRect& area) {
    std::vector<FrameCopy> within;
    for (const FrameCopy& copy : copies) {
        const image::PixelRect cut = copy.destination.Intersect(area);
        if (cut.IsEmpty()) continue;
        if (copy.source.Width() != copy.destination.Width() || copy.source.Height() != copy.destination.Height()) {
            return std::nullopt;
        }
        FrameCopy part = copy;
        part.destination = cut;
        part.source = image::PixelRect::FromSize(copy.source.nLeft + cut.nLeft - copy.destination.nLeft,
                                                    copy.source.nTop + cut.nTop - copy.destination.nTop, cut.Width(),
                                                    cut.Height());
        within.push_back(part);
    }
    return within;
}

// The copies that bring the back buffer from the frame on the screen to this one: those that reach
// where the two differ, when the back buffer holds that frame; else all of them.
std::vector<FrameCopy> CopiesToDraw(const platform::GraphicsDevice& device, const platform::RenderSurface& backBuffer,
                                    const std::vector<FrameCopy>& copies) {
    if (!HoldsShownFrame(device, backBuffer)) return copies;
    const std::optional<image::PixelRect> area = ChangedArea(g_shown.copies, copies);
    if (!area) return copies;
    return CopiesWithin(copies, *area).value_or(copies);
}

}  // namespace

void SetFrameOverlay(FrameOverlay overlay) {
    g_overlay = std::move(overlay);
    // The frame on the screen may hold the old overlay: the next one is composed anew.
    g_shown = {};
    if (!g_overlay) {
        g_ptrOverlaySurface.reset();
        g_ptrUnderOverlay.reset();
    }
}

void SetComposeEveryTick(bool everyTick) { g_bComposeEveryTick = everyTick; }

uint64_t ComposedFrameCount() { return g_nComposedFrames; }

bool ComposeFrameAccelerated(const FrameLayers& layers) {
    GlobalVariables& globals = Globals();
    if (layers.ptrCurrentScreen == nullptr || globals.g_hWnd == nullptr || !globals.g_ptrBackBuffer) return false;
    // Held here so that nothing the drawing does can drop the back buffer under it.
    const std::shared_ptr<platform::RenderSurface> backBuffer = globals.g_ptrBackBuffer;
    platform::GraphicsDevice& device = globals.g_hWnd->Graphics();
    std::vector<FrameCopy> copies;
    DrawLayers(layers, [&](GameObject& tree) { tree.CollectFrameCopies(copies, 0, 0); });
    if (IsOnScreen(device, *backBuffer, copies)) return true;
    // A frame that missed a copy (a picture lost and filled again) is composed again next tick.
    const bool whole = DrawFrameCopies(CopiesToDraw(device, *backBuffer, copies), *backBuffer);
    const bool overlaid = g_overlay && OverlayAccelerated(device, *backBuffer);
    ++g_nComposedFrames;
    const platform::BlitResult shown = device.Present(*backBuffer);
    if (overlaid) RemoveOverlayAccelerated(device, *backBuffer);
    g_shown = {};
    if (shown == platform::BlitResult::Ok && whole) {
        g_shown = {&device, backBuffer.get(), device.ChangeCount(), std::move(copies)};
    } else if (shown == platform::BlitResult::SurfaceLost) {
        // This frame is lost; the next tick draws again into the restored (black) back buffer.
        device.Restore(*backBuffer);
    }
    return shown == platform::BlitResult::Ok;
}

bool ComposeFrameBitmap(const FrameLayers& layers, image::Bitmap& backBuffer) {
    platform::GameWindow* window = Globals().g_hWnd;
    if (layers.ptrCurrentScreen == nullptr || window == nullptr) return false;
    DrawLayers(layers, [&](GameObject& tree) { tree.Refresh(backBuffer, 0, 0); });
    if (!g_overlay) return window->Graphics().PresentBitmap(backBuffer);
    // The back buffer is never cleared: the overlay goes on a copy.
    image::Bitmap overlaid = backBuffer;
    OverlayBitmap(overlaid);
    return window->Graphics().PresentBitmap(overlaid);
}

}  // namespace tovrik
