// The graphics device of the game window: the two drawing paths the engine chooses between.
//
// Accelerated path: set the display mode (800 x 600 at 32 or 16 bits; on this desktop that is the
// scaled full screen or the window, at that depth), make surfaces in its pixel format, fill them
// from bitmaps, give pictures a source colour key, copy rectangles between surfaces (keyed,
// stretched, clipped at every edge of both surfaces) and present the back buffer. Every call that
// touches a surface answers Ok, SurfaceLost or Failed; a failed copy draws nothing.
//
// Bitmap path: the engine composes into a Bitmap (see Bitmap.h: opaque copies, pixel reads) and
// presents it with PresentBitmap.
//
// Either way the presented frame, 800 x 600 game pixels, can be read back and saved as PNG.
#pragma once

#include "image/Bitmap.h"
#include "image/PixelFormat.h"
#include "image/PixelGeometry.h"
#include "image/Rgb.h"
#include "platform/RenderSurface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tovrik::platform {

enum class BlitResult { Ok, SurfaceLost, Failed };
enum class BlitKey { None, SourceColorKey };

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // --- Display mode ---------------------------------------------------------------------
    // Whether the mode could be set, changing nothing. Only 16 and 32 bits exist.
    virtual bool TestDisplayMode(int bitsPerPixel) const = 0;
    // Shows the game window at that depth (full screen when the window is set so); false, with
    // nothing changed, when the depth is refused.
    virtual bool SetDisplayMode(int bitsPerPixel) = 0;
    // Gives the desktop back: leaves full screen; no depth is set afterwards.
    virtual void RestoreDisplayMode() = 0;
    // The depth in force, or 0 when none is set.
    virtual int DisplayDepth() const = 0;
    // Makes setting (and testing) these depths fail from now on, so that tests can walk the
    // engine's fall-backs.
    virtual void RefuseDisplayDepths(std::set<int> depths) = 0;

    // --- Accelerated path -----------------------------------------------------------------
    // The format of surfaces made now (that of the display mode); none before a mode is set.
    virtual std::optional<image::PixelFormat> SurfaceFormat() const = 0;
    // A black surface; none, with a report, before a display mode is set or for sizes outside
    // 1..16384.
    virtual std::unique_ptr<RenderSurface> CreateSurface(int width, int height) = 0;
    // A surface of the bitmap's size holding its pixels, as CreateSurface and Fill make it. Where
    // the surface format is the bitmap's own (32 bits) the surface shares the pixels instead of
    // copying them and keeps the bitmap, which must not change while the surface lives; a write to
    // the surface (a copy onto it, a restore) gives it pixels of its own first.
    virtual std::unique_ptr<RenderSurface> CreateSurfaceOf(std::shared_ptr<const image::Bitmap> bitmap) = 0;
    // Copies the bitmap to the surface's top-left corner, converted to the surface's format.
    virtual BlitResult Fill(RenderSurface& surface, const image::Bitmap& bitmap) = 0;
    // Pixels equal to key (a pixel value in the surface's format) are not drawn by keyed copies
    // from this surface. Applies to the surface's present content and to later fills.
    virtual BlitResult SetColorKey(RenderSurface& surface, uint32_t key) = 0;
    // Copies srcRect of src onto dstRect of dst, stretching when the sizes differ. Parts outside
    // either surface are left out, and the other rectangle shrinks in proportion. An empty
    // rectangle, or src and dst the same surface, is Failed.
    virtual BlitResult Blit(RenderSurface& dst, const image::PixelRect& dstRect, RenderSurface& src,
                            const image::PixelRect& srcRect, BlitKey key) = 0;
    // Shows the back buffer's top-left 800 x 600 pixels in the window.
    virtual BlitResult Present(RenderSurface& backBuffer) = 0;
    // Makes a lost surface usable again; its content is black until the owner fills it.
    virtual bool Restore(RenderSurface& surface) = 0;
    // None when the surface is lost or the point outside it.
    virtual std::optional<image::Rgb> ReadPixel(RenderSurface& surface, int x, int y) = 0;
    // Loses every surface, as a reset of the graphics hardware does (tests use it on purpose).
    virtual void LoseSurfaces() = 0;
    virtual void LoseSurface(RenderSurface& surface) = 0;
    // Counts every change to the pixels of any surface and to what the window can show (a fill, a
    // key, a copy, a loss, a presented frame, a reset of the renderer): when it has not moved, the
    // surfaces hold what they held.
    virtual uint64_t ChangeCount() const = 0;

    // --- Bitmap path ----------------------------------------------------------------------
    // Shows the bitmap's top-left 800 x 600 pixels in the window.
    virtual bool PresentBitmap(const image::Bitmap& backBuffer) = 0;

    // --- The presented frame --------------------------------------------------------------
    // The last presented frame, 800 x 600 game pixels; black before the first, none when it
    // cannot be read.
    virtual std::optional<image::Bitmap> PresentedFrame() = 0;
    // A pixel of the last presented frame, in game pixels; black before the first.
    virtual std::optional<image::Rgb> PresentedPixel(int x, int y) = 0;
    virtual bool SavePresentedFrame(const std::string& pngPath) = 0;
    // Shows the last presented frame again (after the window was uncovered or resized).
    virtual void Repaint() = 0;
    // The name of what draws the frames on the screen, for reports.
    virtual std::string RendererName() const = 0;
};

}  // namespace tovrik::platform
