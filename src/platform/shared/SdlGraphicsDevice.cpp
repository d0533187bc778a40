/*
 * Implements the graphics device on an SDL renderer. Each surface it makes is registered in
 * m_surfaces, and every surface operation first maps its argument through Own, so it fails on a
 * surface of another kind or device and reports SurfaceLost on a lost one until Restore.
 * Unstretched same-format blits are clipped here and copied row by row, skipping key-coloured
 * pixels by the source's opaque runs; any other blit goes to SDL_BlitScaled. Presenting copies
 * pixels into a streaming texture, records it as the shown texture and draws it letterboxed in the
 * display target's picture rectangle. The shown texture is also what PresentedFrame reads back.
 */
#include "platform/shared/SdlGraphicsDevice.h"

#include "core/Diagnostics.h"
#include "core/GameArea.h"
#include "image/PictureHeader.h"
#include "platform/shared/SdlBitmapSurface.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tovrik::platform {

using image::Bitmap;
using image::ChannelOf;
using image::OpaqueRun;
using image::PixelFormat;
using image::PixelRect;
using image::Rgb;
using image::kMaxPictureSide;

namespace {

// Widens a channel's bits back to 8 by repeating them, so that 5-6-5 white is 8-bit white.
uint8_t Expand(uint32_t pixel, uint32_t mask) {
    // A zero mask means the format has no such channel, which then reads as 0.
    if (mask == 0) return 0;
    const auto [shift, width] = ChannelOf(mask);
    const uint32_t bits = (pixel & mask) >> shift;
    uint32_t value = 0;
    // Each pass ORs the channel's bits in again, starting `filled` bits below bit 7, so the
    // pattern repeats down to bit 0: 5-bit 0x1F gives 0xF8 | 0x07 = 0xFF, and 0x10 gives 0x80 |
    // 0x04 = 0x84; an 8-bit channel passes once, unchanged.
    for (int filled = 0; filled < 8; filled += width) value |= (bits << 8) >> width >> filled;
    return static_cast<uint8_t>(value & 0xFF);
}

Rgb ColourOf(uint32_t pixel, const PixelFormat& format) {
    return {Expand(pixel, format.nRedMask), Expand(pixel, format.nGreenMask), Expand(pixel, format.nBlueMask)};
}

uint32_t SdlFormatOf(const PixelFormat& format) {
    // No alpha mask: the device's surfaces and textures are opaque, and the result is compared
    // with SDL_PIXELFORMAT_RGB888 to spot the bitmap layout.
    return SDL_MasksToPixelFormatEnum(format.nBitsPerPixel, format.nRedMask, format.nGreenMask, format.nBlueMask, 0);
}

template <typename Pixel>
Pixel* RowOf(const SDL_Surface& surface, int x, int y) {
    // Steps by pitch in bytes, since rows may be padded, then by x whole pixels of the given
    // width.
    return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch) +
           x;
}

// Copies `from` of src onto `to` (the same size) of dst, both in the same format; keyed, only the
// source's opaque runs are copied.
void CopyRows(SdlRenderSurface& src, const PixelRect& from, SDL_Surface& dst, const PixelRect& to, bool keyed) {
    const SDL_Surface& source = src.Pixels();
    const int bytesPerPixel = source.format->BytesPerPixel;
    // One width serves both rectangles because the caller passes rectangles of equal size, already
    // clipped to both surfaces.
    const auto rowBytes = static_cast<size_t>(to.Width()) * bytesPerPixel;
    for (int row = 0; row < to.Height(); ++row) {
        const uint8_t* in = static_cast<const uint8_t*>(source.pixels) +
                            static_cast<ptrdiff_t>(from.nTop + row) * source.pitch +
                            static_cast<ptrdiff_t>(from.nLeft) * bytesPerPixel;
        uint8_t* out = static_cast<uint8_t*>(dst.pixels) + static_cast<ptrdiff_t>(to.nTop + row) * dst.pitch +
                       static_cast<ptrdiff_t>(to.nLeft) * bytesPerPixel;
        if (!keyed) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        // Keyed pixels are never copied, so whatever the destination held there shows through.
        const std::span<const OpaqueRun> runs = src.OpaqueRuns(from.nTop + row);
        // The first run that ends right of the copy's left edge, then every run that starts before its right.
        auto run = std::partition_point(runs.begin(), runs.end(),
                                        [&](const OpaqueRun& r) { return r.nStart + r.nLength <= from.nLeft; });
        for (; run != runs.end() && run->nStart < from.nRight; ++run) {
            // Each run is clipped to the copy's columns; e.g. from.nLeft 10, nRight 20 and a run
            // at 5 of length 8 give left 10 and right 13, so 3 pixels go at offset 0.
            const int left = std::max<int>(run->nStart, from.nLeft);
            const int right = std::min<int>(run->nStart + run->nLength, from.nRight);
            std::memcpy(out + static_cast<ptrdiff_t>(left - from.nLeft) * bytesPerPixel,
                        in + static_cast<ptrdiff_t>(left - from.nLeft) * bytesPerPixel,
                        static_cast<size_t>(right - left) * bytesPerPixel);
        }
    }
}

// The black bars around the picture in the renderer's output: above, below, left and right of it
// (empty where the picture reaches the edge), so that presenting clears only what it does not cover.
std::array<SDL_Rect, 4> BarsAround(const PixelRect& picture, int outputWidth, int outputHeight) {
    // The side bars span only the picture's rows, so they never overlap the top and bottom bars.
    const int middle = picture.Height();
    // For an 800 x 600 output with the picture at columns 80 to 720 over all rows, the top and
    // bottom bars have height 0 and the side bars width 80; std::max turns a picture reaching past
    // an edge into an empty bar.
    return {SDL_Rect{0, 0, outputWidth, std::max(picture.nTop, 0)},
            SDL_Rect{0, picture.nBottom, outputWidth, std::max(outputHeight - picture.nBottom, 0)},
            SDL_Rect{0, picture.nTop, std::max(picture.nLeft, 0), middle},
            SDL_Rect{picture.nRight, picture.nTop, std::max(outputWidth - picture.nRight, 0), middle}};
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer& renderer, SdlDisplayTarget& target)
    : m_renderer(renderer), m_target(target) {}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    // A surface may outlive the device; each one still registered is orphaned before the set is
    // emptied.
    for (SdlRenderSurface* surface : m_surfaces) surface->Orphan();
    m_surfaces.clear();
}

// --- Display mode -----------------------------------------------------------------------------

bool SdlGraphicsDevice::TestDisplayMode(int bitsPerPixel) const {
    // A depth is usable only if it has a pixel format and was not refused through
    // RefuseDisplayDepths.
    return PixelFormat::ForDepth(bitsPerPixel).has_value() && !m_refusedDepths.contains(bitsPerPixel);
}

bool SdlGraphicsDevice::SetDisplayMode(int bitsPerPixel) {
    if (!TestDisplayMode(bitsPerPixel)) return false;
    // From here on, SurfaceFormat and so every new surface follow this depth; surfaces made before
    // keep their format.
    m_nDepth = bitsPerPixel;
    m_target.EnterDisplayMode();
    return true;
}

void SdlGraphicsDevice::RestoreDisplayMode() {
    // Depth 0 is what DisplayDepth reports after leaving the display mode, and SurfaceFormat is
    // looked up by it.
    m_nDepth = 0;
    m_target.LeaveDisplayMode();
}

std::optional<PixelFormat> SdlGraphicsDevice::SurfaceFormat() const {
    return PixelFormat::ForDepth(m_nDepth);
}

// --- Surfaces -----------------------------------------------------------------------------------

std::unique_ptr<RenderSurface> SdlGraphicsDevice::CreateSurface(int width, int height) {
    const std::optional<PixelFormat> format = SurfaceFormat();
    if (!format) {
        diag::Warn("graphics: a surface was asked for before a display mode was set");
        return nullptr;
    }
    // Each side must lie in 1 to kMaxPictureSide.
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        diag::Warn("graphics: cannot make a surface of {} x {} pixels", width, height);
        return nullptr;
    }
    SdlSurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, format->nBitsPerPixel, SdlFormatOf(*format)));
    if (!pixels) {
        diag::Warn("graphics: cannot make a surface of {} x {} pixels: {}", width, height, SDL_GetError());
        return nullptr;
    }
    auto surface = std::make_unique<SdlRenderSurface>(*this, std::move(pixels), *format);
    // Registration is what lets Own accept the surface; Forget removes it when the surface goes.
    m_surfaces.insert(surface.get());
    return surface;
}

bool SdlGraphicsDevice::SharesBitmapFormat() const {
    const std::optional<PixelFormat> format = SurfaceFormat();
    // Sharing works only when surfaces would have exactly the bitmap's RGB888 layout, and never
    // while no display mode is set.
    return format && SdlFormatOf(*format) == SDL_PIXELFORMAT_RGB888;
}

std::unique_ptr<RenderSurface> SdlGraphicsDevice::CreateSurfaceOf(std::shared_ptr<const Bitmap> bitmap) {
    if (!bitmap) return nullptr;
    const int width = bitmap->Width(), height = bitmap->Height();
    const bool sizeAccepted = width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
    // Otherwise the bitmap is copied into a new surface of the current format; if that copy fails,
    // the new surface is dropped and none is returned.
    if (!SharesBitmapFormat() || !sizeAccepted) {
        std::unique_ptr<RenderSurface> surface = CreateSurface(width, height);
        if (surface && Fill(*surface, *bitmap) != BlitResult::Ok) return nullptr;
        return surface;
    }
    ++m_nChanges;
    // The surface gets both the view over the bitmap's pixels and the bitmap's shared pointer.
    SdlSurfacePtr view = SurfaceViewOf(*bitmap);
    if (!view) {
        diag::Warn("graphics: cannot make a surface of {} x {} pixels: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // SurfaceFormat has a value here, because SharesBitmapFormat has just found one.
    auto surface = std::make_unique<SdlRenderSurface>(*this, std::move(view), *SurfaceFormat(), std::move(bitmap));
    m_surfaces.insert(surface.get());
    return surface;
}

SdlRenderSurface* SdlGraphicsDevice::Own(RenderSurface& surface) {
    // The cast rejects other kinds of RenderSurface; the set lookup rejects surfaces of another
    // device and surfaces already forgotten.
    auto* own = dynamic_cast<SdlRenderSurface*>(&surface);
    return own != nullptr && m_surfaces.contains(own) ? own : nullptr;
}

BlitResult SdlGraphicsDevice::Fill(RenderSurface& surface, const Bitmap& bitmap) {
    ++m_nChanges;
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    // A surface that shares the bitmap's pixels holds them already.
    if (own->SharesPixelsOf(bitmap)) return BlitResult::Ok;
    // Only the overlap of the two sizes is filled, from the top-left corner: a 100 x 50 bitmap on
    // a 64 x 64 surface fills 64 x 50 and leaves the rest as it was.
    const int width = std::min(bitmap.Width(), own->Width());
    const int height = std::min(bitmap.Height(), own->Height());
    if (width <= 0 || height <= 0) return BlitResult::Ok;
    SDL_Surface* pixels = own->WritablePixels();
    // Without writable pixels there is nothing to fill.
    if (pixels == nullptr) return BlitResult::Failed;
    // Bitmaps are 8-8-8 with the top byte clear: a 32-bit surface takes them row by row.
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, bitmap.Data(), bitmap.Pitch(),
                          pixels->format->format, pixels->pixels, pixels->pitch) != 0) {
        return BlitResult::Failed;
    }
    // Called only after the pixels really changed; a failed conversion returns before it.
    own->PixelsChanged();
    return BlitResult::Ok;
}

BlitResult SdlGraphicsDevice::SetColorKey(RenderSurface& surface, uint32_t key) {
    ++m_nChanges;
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    own->SetColorKeyValue(key);
    return BlitResult::Ok;
}

BlitResult SdlGraphicsDevice::Blit(RenderSurface& dst, const PixelRect& dstRect, RenderSurface& src,
                                   const PixelRect& srcRect, BlitKey key) {
    ++m_nChanges;
    SdlRenderSurface* to = Own(dst);
    SdlRenderSurface* from = Own(src);
    // A surface blitted onto itself is refused, since the row copies use memcpy and must not
    // overlap.
    if (to == nullptr || from == nullptr || to == from) return BlitResult::Failed;
    if (to->IsLost() || from->IsLost()) return BlitResult::SurfaceLost;
    if (dstRect.IsEmpty() || srcRect.IsEmpty()) return BlitResult::Failed;
    // Without keyed pixels in the source, a keyed copy equals a plain one and takes the faster
    // memcpy path.
    const bool keyed = key == BlitKey::SourceColorKey && from->HasKeyedPixels();
    const bool stretched = dstRect.Width() != srcRect.Width() || dstRect.Height() != srcRect.Height();
    if (stretched || from->Format() != to->Format()) {
        return BlitStretched(*to, dstRect, *from, srcRect, keyed) ? BlitResult::Ok : BlitResult::Failed;
    }
    // Clip the source to its surface, then the destination to its own, moving the other along.
    PixelRect source = srcRect.Intersect({0, 0, from->Width(), from->Height()});
    const int dstX = dstRect.nLeft + (source.nLeft - srcRect.nLeft);
    const int dstY = dstRect.nTop + (source.nTop - srcRect.nTop);
    const PixelRect target =
        PixelRect::FromSize(dstX, dstY, source.Width(), source.Height()).Intersect({0, 0, to->Width(), to->Height()});
    // Nothing visible to copy counts as success.
    if (source.IsEmpty() || target.IsEmpty()) return BlitResult::Ok;
    // If the destination clip cut the target's left or top, the source moves by the same amount;
    // e.g. dstX -3 clipped to 0 starts the source 3 columns further right.
    source = PixelRect::FromSize(source.nLeft + (target.nLeft - dstX), source.nTop + (target.nTop - dstY),
                                 target.Width(), target.Height());
    SDL_Surface* pixels = to->WritablePixels();
    if (pixels == nullptr) return BlitResult::Failed;
    CopyRows(*from, source, *pixels, target, keyed);
    to->PixelsChanged();
    return BlitResult::Ok;
}

bool SdlGraphicsDevice::BlitStretched(SdlRenderSurface& to, const PixelRect& dstRect, SdlRenderSurface& from,
                                      const PixelRect& srcRect, bool keyed) {
    SDL_Surface* target = to.WritablePixels();
    if (target == nullptr) return false;
    SDL_Surface& source = from.Pixels();
    // The key is set or cleared explicitly on every call, because the source surface keeps
    // whatever key the previous stretched copy left on it.
    if (keyed) SDL_SetColorKey(&source, SDL_TRUE, *from.ColorKey());
    else SDL_SetColorKey(&source, SDL_FALSE, 0);
    SDL_Rect sourceRect{srcRect.nLeft, srcRect.nTop, srcRect.Width(), srcRect.Height()};
    SDL_Rect targetRect{dstRect.nLeft, dstRect.nTop, dstRect.Width(), dstRect.Height()};
    // Marked before the blit, so a failed blit still counts as changed.
    to.PixelsChanged();
    return SDL_BlitScaled(&source, &sourceRect, target, &targetRect) == 0;
}

bool SdlGraphicsDevice::Restore(RenderSurface& surface) {
    ++m_nChanges;
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return false;
    // Restoring also succeeds on a surface that was never lost; either way its contents are
    // cleared.
    own->Clear();
    own->ClearLost();
    return true;
}

std::optional<Rgb> SdlGraphicsDevice::ReadPixel(RenderSurface& surface, int x, int y) {
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr || own->IsLost() || x < 0 || y < 0 || x >= own->Width() || y >= own->Height()) {
        return std::nullopt;
    }
    const SDL_Surface& pixels = own->Pixels();
    // 16-bit surfaces hold 2-byte pixels; every other depth is read as 4 bytes.
    const uint32_t value =
        own->Format().nBitsPerPixel == 16 ? *RowOf<uint16_t>(pixels, x, y) : *RowOf<uint32_t>(pixels, x, y);
    return ColourOf(value, own->Format());
}

void SdlGraphicsDevice::LoseSurfaces() {
    ++m_nChanges;
    // Lost surfaces stay registered; they fail with SurfaceLost until each one is restored.
    for (SdlRenderSurface* surface : m_surfaces) surface->MarkLost();
}

void SdlGraphicsDevice::LoseSurface(RenderSurface& surface) {
    ++m_nChanges;
    if (SdlRenderSurface* own = Own(surface)) own->MarkLost();
}

void SdlGraphicsDevice::OnRendererReset(bool deviceReset) {
    ++m_nChanges;
    // The surfaces live in memory and survive; only the textures of a reset device are gone.
    if (!deviceReset) return;
    // After a device reset both textures are dropped; FrameTexture and PresentBitmap remake them
    // on the next present.
    m_ptrFrame.reset();
    m_ptrBitmapStage.reset();
    // Cleared so ShowFrame does not draw a dropped texture; until the next present the whole
    // output is cleared to black.
    m_ptrShown = nullptr;
}

// --- Presentation -------------------------------------------------------------------------------

SDL_Texture* SdlGraphicsDevice::FrameTexture(uint32_t format) {
    // The texture is reused while frames keep their format; a depth change from 16 to 32 bits
    // remakes it.
    if (m_ptrFrame && m_nFrameFormat == format) return m_ptrFrame.get();
    // m_ptrShown must not keep pointing at the texture being destroyed.
    if (m_ptrShown == m_ptrFrame.get()) m_ptrShown = nullptr;
    // The frame is always the fixed game size; Present copies at most that much of the back
    // buffer.
    m_ptrFrame.reset(SDL_CreateTexture(&m_renderer, format, SDL_TEXTUREACCESS_STREAMING, kGameWidth, kGameHeight));
    m_nFrameFormat = format;
    if (!m_ptrFrame) {
        diag::Warn("graphics: cannot make the frame texture: {}", SDL_GetError());
        return nullptr;
    }
    // The frame is scaled to the window: smooth it; pictures inside it stay sharp.
    SDL_SetTextureScaleMode(m_ptrFrame.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(m_ptrFrame.get(), SDL_BLENDMODE_NONE);
    return m_ptrFrame.get();
}

bool SdlGraphicsDevice::PresentPixels(SDL_Texture* texture, const void* pixels, int pitch, int width, int height) {
    ++m_nChanges;
    void* locked = nullptr;
    int lockedPitch = 0;
    // The locked pitch may differ from the source pitch, so the copy goes row by row.
    if (texture == nullptr || SDL_LockTexture(texture, nullptr, &locked, &lockedPitch) != 0) return false;
    uint32_t format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // The row length comes from the texture's format; callers pass pixels of that same format.
    const auto rowBytes = static_cast<size_t>(width) * SDL_BYTESPERPIXEL(format);
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * lockedPitch,
                    static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, rowBytes);
    }
    SDL_UnlockTexture(texture);
    // Remembered for Repaint and for reading the frame back.
    m_ptrShown = texture;
    ShowFrame();
    return true;
}

void SdlGraphicsDevice::ShowFrame() {
    // A target nobody sees stops here; the texture already holds the frame.
    if (!m_target.IsSeen()) return;
    // Draws to the window itself, not to any texture render target.
    SDL_SetRenderTarget(&m_renderer, nullptr);
    const PixelRect picture = m_target.Mapping().PictureRect();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(&m_renderer, &outputWidth, &outputHeight);
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
    // With nothing to show, the whole output is cleared; otherwise only the bars are filled and
    // the picture covers the rest.
    if (m_ptrShown == nullptr || picture.IsEmpty()) {
        SDL_RenderClear(&m_renderer);
    } else {
        const std::array<SDL_Rect, 4> bars = BarsAround(picture, outputWidth, outputHeight);
        SDL_RenderFillRects(&m_renderer, bars.data(), static_cast<int>(bars.size()));
    }
    if (m_ptrShown != nullptr && !picture.IsEmpty()) {
        const SDL_Rect rect{picture.nLeft, picture.nTop, picture.Width(), picture.Height()};
        SDL_RenderCopy(&m_renderer, m_ptrShown, nullptr, &rect);
    }
    SDL_RenderPresent(&m_renderer);
}

BlitResult SdlGraphicsDevice::Present(RenderSurface& backBuffer) {
    SdlRenderSurface* own = Own(backBuffer);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    const SDL_Surface& pixels = own->Pixels();
    SDL_Texture* frame = FrameTexture(pixels.format->format);
    // A back buffer smaller than the game area updates only its own part; the rest of the texture
    // keeps the earlier frame.
    return PresentPixels(frame, pixels.pixels, pixels.pitch, std::min<int>(pixels.w, kGameWidth),
                         std::min<int>(pixels.h, kGameHeight))
               ? BlitResult::Ok
               : BlitResult::Failed;
}

bool SdlGraphicsDevice::PresentBitmap(const Bitmap& backBuffer) {
    // The stage is made once in RGB888, so bitmaps go in without conversion.
    if (!m_ptrBitmapStage) {
        m_ptrBitmapStage.reset(SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 kGameWidth, kGameHeight));
        if (!m_ptrBitmapStage) return false;
        SDL_SetTextureScaleMode(m_ptrBitmapStage.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(m_ptrBitmapStage.get(), SDL_BLENDMODE_NONE);
    }
    return PresentPixels(m_ptrBitmapStage.get(), backBuffer.Data(), backBuffer.Pitch(),
                         std::min<int>(backBuffer.Width(), kGameWidth), std::min<int>(backBuffer.Height(), kGameHeight));
}

// Redraws the last shown texture without copying new pixels into it.
void SdlGraphicsDevice::Repaint() { ShowFrame(); }

std::string SdlGraphicsDevice::RendererName() const {
    SDL_RendererInfo info{};
    // "?" stands in when SDL cannot report the renderer's name.
    return SDL_GetRendererInfo(&m_renderer, &info) == 0 && info.name != nullptr ? info.name : "?";
}

std::optional<Bitmap> SdlGraphicsDevice::PresentedFrame() {
    Bitmap frame(kGameWidth, kGameHeight);
    // Before the first present, the new bitmap is returned unchanged.
    if (m_ptrShown == nullptr) return frame;
    uint32_t format = 0;
    void* locked = nullptr;
    int pitch = 0;
    // The streaming texture still holds what was copied into it for the last frame.
    if (SDL_QueryTexture(m_ptrShown, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(m_ptrShown, nullptr, &locked, &pitch) != 0) {
        return std::nullopt;
    }
    const std::optional<PixelFormat> sixteen = PixelFormat::ForDepth(16);
    for (int y = 0; y < kGameHeight; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch;
        uint32_t* out = frame.Data() + static_cast<ptrdiff_t>(y) * kGameWidth;
        for (int x = 0; x < kGameWidth; ++x) {
            // Pixels of a 16-bit texture are widened channel by channel; any other format is read
            // as 32-bit with the top byte cleared.
            out[x] = format == SdlFormatOf(*sixteen)
                         ? Bitmap::Pack(ColourOf(reinterpret_cast<const uint16_t*>(row)[x], *sixteen))
                         : reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF;
        }
    }
    SDL_UnlockTexture(m_ptrShown);
    return frame;
}

std::optional<Rgb> SdlGraphicsDevice::PresentedPixel(int x, int y) {
    // The bounds are checked first, because each call converts the whole frame just to read one
    // pixel.
    if (x < 0 || y < 0 || x >= kGameWidth || y >= kGameHeight) return std::nullopt;
    const std::optional<Bitmap> frame = PresentedFrame();
    if (!frame) return std::nullopt;
    return frame->PixelAt(x, y);
}

bool SdlGraphicsDevice::SavePresentedFrame(const std::string& pngPath) {
    const std::optional<Bitmap> frame = PresentedFrame();
    if (!frame) {
        diag::Warn("{}: cannot read the presented frame: {}", pngPath, SDL_GetError());
        return false;
    }
    const SdlSurfacePtr view = SurfaceViewOf(*frame);
    // The PNG is written from a view over the frame bitmap, so its pixels are not copied again.
    if (!view || IMG_SavePNG(view.get(), pngPath.c_str()) != 0) {
        diag::Warn("{}: cannot save the frame: {}", pngPath, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tovrik::platform
