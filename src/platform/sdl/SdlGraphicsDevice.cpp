/*
 * Implements a graphics device on an SDL renderer. Its surfaces are ARGB8888 render-target
 * textures kept in a set, so each call can check through Own that a surface belongs to this
 * device. Pixels written into a surface are reduced to the display depth's channel widths and
 * widened back by FormatConverter. Pixels equal to the colour key get alpha 0, so a blended blit
 * leaves them out. Presenting copies the back buffer, or a bitmap through a streaming stage
 * texture, into a fixed-size frame texture, which ShowFrame then scales into the display target's
 * picture rectangle on black. CreateSurface needs a display mode to be set first, and renderer
 * resets either mark surfaces lost or drop their textures.
 */
#include "platform/sdl/SdlGraphicsDevice.h"

#include "core/Diagnostics.h"
#include "platform/PictureHeader.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>

namespace tovrik::platform {
namespace {

// The frame texture has the game's fixed size, whatever the window size; presents crop to it.
constexpr int kFrameWidth = ViewportMapping::kGameWidth;
constexpr int kFrameHeight = ViewportMapping::kGameHeight;
// Full alpha byte of an ARGB value; a written pixel without it is transparent when blitted with
// blending.
constexpr uint32_t kOpaque = 0xFF000000;

// One colour channel of a pixel format: where its bits sit and how many there are.
struct Channel {
    // Index of the mask's lowest set bit.
    int nShift;
    // Number of consecutive set bits from nShift upward; 0 means the format has no such channel.
    int nWidth;
};

// Example: mask 0x07E0 has 5 trailing zeros and 0x07E0 >> 5 = 0x3F, so the result is {5, 6}. Only
// the lowest run of ones is counted.
Channel ChannelOf(uint32_t mask) {
    if (mask == 0) return {0, 0};
    const int shift = std::countr_zero(mask);
    return {shift, std::countr_one(mask >> shift)};
}

// Keeps the top nWidth bits of an 8-bit value and moves them into place: 0xFF for a 5-bit channel
// at shift 11 gives 0xFF >> 3 = 0x1F, then 0x1F << 11 = 0xF800. Capping the width at 8 keeps the
// right shift from going negative.
uint32_t Reduce(uint32_t value8, Channel channel) {
    if (channel.nWidth == 0) return 0;
    return (value8 >> (8 - std::min(channel.nWidth, 8))) << channel.nShift;
}

// Widens a channel's bits back to 8 by repeating them, so that 5-6-5 white is 8-bit white.
uint32_t Expand(uint32_t pixel, Channel channel) {
    if (channel.nWidth == 0) return 0;
    const uint32_t bits = (pixel >> channel.nShift) & ((1u << channel.nWidth) - 1);
    uint32_t value = 0;
    // Each pass places another copy of the bits lower down. For 5-bit 0x1F: 0x1F00 >> 5 = 0xF8,
    // and the next pass adds 0xF8 >> 5 = 0x07, giving 0xFF. An 8-bit channel takes one pass and
    // comes back unchanged.
    for (int filled = 0; filled < 8; filled += channel.nWidth) {
        value |= (bits << 8) >> channel.nWidth >> filled;
    }
    return value & 0xFF;
}

// Converts 8-bit colours to and from pixel values of one format.
class FormatConverter {
public:
    // Only the red, green and blue masks are used; the format's alpha plays no part here.
    explicit FormatConverter(const PixelFormat& format)
        : m_red(ChannelOf(format.nRedMask)),
          m_green(ChannelOf(format.nGreenMask)),
          m_blue(ChannelOf(format.nBlueMask)) {}

    // Takes 0x00RRGGBB. Example for 5-6-5: 0xFFFFFF gives 0xF800 | 0x07E0 | 0x001F = 0xFFFF.
    uint32_t ToPixel(uint32_t rgb) const {
        return Reduce((rgb >> 16) & 0xFF, m_red) | Reduce((rgb >> 8) & 0xFF, m_green) |
               Reduce(rgb & 0xFF, m_blue);
    }
    // Returns 0x00RRGGBB with the low bits rebuilt by Expand, so ToRgb(ToPixel(c)) is c at the
    // precision of the format.
    uint32_t ToRgb(uint32_t pixel) const {
        return Expand(pixel, m_red) << 16 | Expand(pixel, m_green) << 8 | Expand(pixel, m_blue);
    }

private:
    Channel m_red, m_green, m_blue;
};

}  // namespace

// A failure is only warned about; with no frame texture, CopyToFrame fails later, so every present
// fails while ShowFrame still clears the window.
SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer& renderer, SdlDisplayTarget& target)
    : m_renderer(renderer), m_target(target) {
    if (!CreateFrameTextures()) diag::Warn("graphics: cannot make the frame texture: {}", SDL_GetError());
}

// Surfaces can outlive the device. Orphan clears each surface's device pointer, so its destructor
// does not call Forget on a destroyed device, and marks it lost.
SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (SdlRenderSurface* surface : m_surfaces) surface->Orphan();
    m_surfaces.clear();
}

// --- Display mode -----------------------------------------------------------------------------

bool SdlGraphicsDevice::TestDisplayMode(int bitsPerPixel) const {
    // A depth is accepted only if PixelFormat knows it and it was not refused through
    // RefuseDisplayDepths.
    return PixelFormat::ForDepth(bitsPerPixel).has_value() && !m_refusedDepths.contains(bitsPerPixel);
}

bool SdlGraphicsDevice::SetDisplayMode(int bitsPerPixel) {
    if (!TestDisplayMode(bitsPerPixel)) return false;
    // New surfaces take their format from this depth; surfaces made earlier keep the format they
    // were given.
    m_nDepth = bitsPerPixel;
    m_target.EnterDisplayMode();
    return true;
}

void SdlGraphicsDevice::RestoreDisplayMode() {
    // Depth 0 is also what DisplayDepth reports before any mode is set.
    m_nDepth = 0;
    m_target.LeaveDisplayMode();
}

std::optional<PixelFormat> SdlGraphicsDevice::SurfaceFormat() const {
    return PixelFormat::ForDepth(m_nDepth);
}

// --- Surfaces -----------------------------------------------------------------------------------

SdlTexturePtr SdlGraphicsDevice::CreateTargetTexture(int width, int height) {
    // ARGB8888 gives the alpha channel that colour-keyed transparency needs, and target access
    // lets the renderer draw into the texture.
    SdlTexturePtr texture(SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) return nullptr;
    // Scaled blits pick the nearest pixel, so stretched pictures stay sharp.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    // Gives a new texture defined contents: opaque black.
    ClearTexture(texture.get());
    return texture;
}

// Leaves the renderer targeting the texture; each caller that draws sets its own target first.
void SdlGraphicsDevice::ClearTexture(SDL_Texture* texture) {
    SDL_SetRenderTarget(&m_renderer, texture);
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(&m_renderer);
}

std::unique_ptr<RenderSurface> SdlGraphicsDevice::CreateSurface(int width, int height) {
    const std::optional<PixelFormat> format = SurfaceFormat();
    if (!format) {
        diag::Warn("graphics: a surface was asked for before a display mode was set");
        return nullptr;
    }
    // Zero, negative or oversized sides are refused before any texture is made.
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        diag::Warn("graphics: cannot make a surface of {} x {} pixels", width, height);
        return nullptr;
    }
    SdlTexturePtr texture = CreateTargetTexture(width, height);
    if (!texture) {
        diag::Warn("graphics: cannot make a surface of {} x {} pixels: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // Registering the surface makes Own accept it; the surface removes itself again through
    // Forget.
    auto surface = std::make_unique<SdlRenderSurface>(*this, std::move(texture), width, height, *format);
    m_surfaces.insert(surface.get());
    return surface;
}

// Returns null for a surface of another type, or for one not registered with this device, such as
// one made by another device.
SdlRenderSurface* SdlGraphicsDevice::Own(RenderSurface& surface) {
    auto* own = dynamic_cast<SdlRenderSurface*>(&surface);
    return own != nullptr && m_surfaces.contains(own) ? own : nullptr;
}

// Also switches the render target to the texture. Each row is rect.w * 4 bytes, since ARGB8888
// uses four bytes per pixel. On any SDL failure it returns an empty optional.
std::optional<std::vector<uint32_t>> SdlGraphicsDevice::ReadTexture(SDL_Texture* texture,
                                                                    const SDL_Rect& rect) {
    std::vector<uint32_t> pixels(static_cast<size_t>(rect.w) * rect.h);
    if (SDL_SetRenderTarget(&m_renderer, texture) != 0 ||
        SDL_RenderReadPixels(&m_renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             rect.w * 4) != 0) {
        return std::nullopt;
    }
    return pixels;
}

bool SdlGraphicsDevice::WriteKeyed(SdlRenderSurface& surface, const SDL_Rect& rect,
                                   std::vector<uint32_t>& pixels) {
    // The key is compared after reduction to the surface's format, so different colours that
    // reduce to the same value all match it: in 5-6-5, 0xFF00FF and 0xF800F8 both become 0xF81F.
    const FormatConverter converter(surface.Format());
    const std::optional<uint32_t> key = surface.ColorKey();
    for (uint32_t& pixel : pixels) {
        // The incoming alpha is dropped; alpha is rebuilt from the key alone.
        const uint32_t value = converter.ToPixel(pixel & 0x00FFFFFF);
        const bool clear = key && value == *key;
        // The widened value is stored, so the texture holds only colours that the display depth
        // can show.
        pixel = (clear ? 0 : kOpaque) | converter.ToRgb(value);
    }
    // Drawing into a target is queued; SDL flushes the queue before an update only for textures
    // queued as sources, so a clear of this very surface could otherwise land after the update.
    SDL_RenderFlush(&m_renderer);
    return SDL_UpdateTexture(surface.Texture(), &rect, pixels.data(), rect.w * 4) == 0;
}

// Copies the top-left part that both have in common, reading the bitmap as rows of Width() pixels.
// A 100 x 50 bitmap in a 64 x 64 surface writes a 64 x 50 rectangle.
BlitResult SdlGraphicsDevice::Fill(RenderSurface& surface, const Bitmap& bitmap) {
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    const SDL_Rect rect{0, 0, std::min(bitmap.Width(), own->Width()),
                        std::min(bitmap.Height(), own->Height())};
    // An empty overlap writes nothing and still succeeds.
    if (rect.w <= 0 || rect.h <= 0) return BlitResult::Ok;
    std::vector<uint32_t> pixels(static_cast<size_t>(rect.w) * rect.h);
    for (int y = 0; y < rect.h; ++y) {
        std::copy_n(bitmap.Data() + static_cast<size_t>(y) * bitmap.Width(), rect.w,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * rect.w);
    }
    return WriteKeyed(*own, rect, pixels) ? BlitResult::Ok : BlitResult::Failed;
}

BlitResult SdlGraphicsDevice::SetColorKey(RenderSurface& surface, uint32_t key) {
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    // The key is recorded before the read, so it stays set even if the rewrite below fails.
    own->SetColorKeyValue(key);
    const SDL_Rect rect{0, 0, own->Width(), own->Height()};
    // The whole surface is read back and written again, so every pixel gets its alpha recomputed:
    // pixels equal to the new key turn transparent, and pixels that matched only an earlier key
    // turn opaque.
    std::optional<std::vector<uint32_t>> pixels = ReadTexture(own->Texture(), rect);
    if (!pixels) return BlitResult::Failed;
    return WriteKeyed(*own, rect, *pixels) ? BlitResult::Ok : BlitResult::Failed;
}

BlitResult SdlGraphicsDevice::Blit(RenderSurface& dst, const PixelRect& dstRect, RenderSurface& src,
                                   const PixelRect& srcRect, BlitKey key) {
    SdlRenderSurface* to = Own(dst);
    SdlRenderSurface* from = Own(src);
    // A texture cannot be the render target and the copy's source at once, so a blit of a surface
    // onto itself fails.
    if (to == nullptr || from == nullptr || to == from) return BlitResult::Failed;
    if (to->IsLost() || from->IsLost()) return BlitResult::SurfaceLost;
    // An empty rectangle counts as a failure, while a source that clips away entirely counts as
    // success.
    if (dstRect.IsEmpty() || srcRect.IsEmpty()) return BlitResult::Failed;

    // Clip the source to its surface and move the destination's edges in proportion; the target
    // itself cuts off whatever falls outside the destination surface.
    const PixelRect clipped = srcRect.Intersect({0, 0, from->Width(), from->Height()});
    if (clipped.IsEmpty()) return BlitResult::Ok;
    // Example: srcRect is 40 wide from x = -10 and dstRect is 80 wide, so scaleX is 2. After
    // clipping, the source starts at 0, and the target's left edge moves right by (0 - (-10)) * 2
    // = 20.
    const double scaleX = static_cast<double>(dstRect.Width()) / srcRect.Width();
    const double scaleY = static_cast<double>(dstRect.Height()) / srcRect.Height();
    const SDL_Rect source{clipped.nLeft, clipped.nTop, clipped.Width(), clipped.Height()};
    const SDL_FRect target{static_cast<float>(dstRect.nLeft + (clipped.nLeft - srcRect.nLeft) * scaleX),
                           static_cast<float>(dstRect.nTop + (clipped.nTop - srcRect.nTop) * scaleY),
                           static_cast<float>(clipped.Width() * scaleX),
                           static_cast<float>(clipped.Height() * scaleY)};
    // Blending is used only when a keyed blit was asked for and the source has a key. Otherwise
    // NONE copies the pixels as they are, alpha included.
    const bool keyed = key == BlitKey::SourceColorKey && from->ColorKey().has_value();
    // The blend mode is per-texture state, so it is set on every blit.
    if (SDL_SetRenderTarget(&m_renderer, to->Texture()) != 0 ||
        SDL_SetTextureBlendMode(from->Texture(), keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) != 0 ||
        SDL_RenderCopyF(&m_renderer, from->Texture(), &source, &target) != 0) {
        return BlitResult::Failed;
    }
    return BlitResult::Ok;
}

// Contents are not brought back: after a device reset the surface gets a new black texture, and
// otherwise its texture is cleared to black. Its owner must fill it again. The lost flag is
// cleared in both cases.
bool SdlGraphicsDevice::Restore(RenderSurface& surface) {
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr) return false;
    if (own->Texture() == nullptr) {
        SdlTexturePtr texture = CreateTargetTexture(own->Width(), own->Height());
        if (!texture) {
            diag::Warn("graphics: cannot restore a surface of {} x {} pixels: {}", own->Width(),
                       own->Height(), SDL_GetError());
            return false;
        }
        own->ReplaceTexture(std::move(texture));
    } else {
        ClearTexture(own->Texture());
    }
    own->ClearLost();
    return true;
}

std::optional<Rgb> SdlGraphicsDevice::ReadPixel(RenderSurface& surface, int x, int y) {
    SdlRenderSurface* own = Own(surface);
    if (own == nullptr || own->IsLost() || x < 0 || y < 0 || x >= own->Width() || y >= own->Height()) {
        return std::nullopt;
    }
    // Reads a single-pixel rectangle, which also changes the render target.
    const std::optional<std::vector<uint32_t>> pixel = ReadTexture(own->Texture(), {x, y, 1, 1});
    if (!pixel) return std::nullopt;
    return Bitmap::Unpack(pixel->front());
}

// Handled like a targets reset: the textures are kept and only their contents count as lost.
void SdlGraphicsDevice::LoseSurfaces() { OnRendererReset(false); }

void SdlGraphicsDevice::LoseSurface(RenderSurface& surface) {
    // A surface that this device does not own is ignored.
    if (SdlRenderSurface* own = Own(surface)) own->MarkLost();
}

void SdlGraphicsDevice::OnRendererReset(bool deviceReset) {
    for (SdlRenderSurface* surface : m_surfaces) {
        // A device reset invalidates every texture, so they are dropped and Restore makes new
        // ones. A targets reset only loses contents.
        if (deviceReset) surface->DropTexture();
        else surface->MarkLost();
    }
    // The frame and stage textures die with the device too, so they are made again; their old
    // contents are gone.
    if (deviceReset && !CreateFrameTextures()) {
        diag::Warn("graphics: cannot make the frame texture again: {}", SDL_GetError());
    }
}

// --- Presentation -------------------------------------------------------------------------------

bool SdlGraphicsDevice::CreateFrameTextures() {
    // Assigning releases any earlier frame texture.
    m_ptrFrame = CreateTargetTexture(kFrameWidth, kFrameHeight);
    // The stage is streaming RGB888 because PresentBitmap fills it from memory with
    // SDL_UpdateTexture.
    m_ptrBitmapStage.reset(SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight));
    // When only one of the two was made, the other is kept, but the call still reports failure.
    if (!m_ptrFrame || !m_ptrBitmapStage) return false;
    // The frame is scaled to the window: smooth it; pictures inside it stay sharp.
    SDL_SetTextureScaleMode(m_ptrFrame.get(), SDL_ScaleModeLinear);
    return true;
}

// Copies 1:1 from the top-left corner of the source to the top-left corner of the frame. Blend
// mode NONE keeps a surface's transparent keyed pixels from letting older frame contents show
// through.
bool SdlGraphicsDevice::CopyToFrame(SDL_Texture* source, int width, int height) {
    if (!m_ptrFrame) return false;
    const SDL_Rect rect{0, 0, width, height};
    return SDL_SetRenderTarget(&m_renderer, m_ptrFrame.get()) == 0 &&
           SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE) == 0 &&
           SDL_RenderCopy(&m_renderer, source, &rect, &rect) == 0;
}

void SdlGraphicsDevice::ShowFrame() {
    // The window itself is the target here. Clearing all of it first draws the black bars around
    // the picture rectangle.
    SDL_SetRenderTarget(&m_renderer, nullptr);
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(&m_renderer);
    const PixelRect picture = m_target.Mapping().PictureRect();
    // With an empty picture rectangle, only the black window is presented.
    if (m_ptrFrame && !picture.IsEmpty()) {
        const SDL_Rect rect{picture.nLeft, picture.nTop, picture.Width(), picture.Height()};
        SDL_SetTextureBlendMode(m_ptrFrame.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(&m_renderer, m_ptrFrame.get(), nullptr, &rect);
    }
    SDL_RenderPresent(&m_renderer);
}

BlitResult SdlGraphicsDevice::Present(RenderSurface& backBuffer) {
    SdlRenderSurface* own = Own(backBuffer);
    if (own == nullptr) return BlitResult::Failed;
    if (own->IsLost()) return BlitResult::SurfaceLost;
    // A back buffer larger than the frame is cropped. A smaller one leaves the rest of the frame
    // as earlier presents left it.
    if (!CopyToFrame(own->Texture(), std::min(own->Width(), kFrameWidth),
                     std::min(own->Height(), kFrameHeight))) {
        return BlitResult::Failed;
    }
    ShowFrame();
    return BlitResult::Ok;
}

// An empty bitmap changes nothing in the frame, but the frame is still shown.
bool SdlGraphicsDevice::PresentBitmap(const Bitmap& backBuffer) {
    const SDL_Rect rect{0, 0, std::min(backBuffer.Width(), kFrameWidth),
                        std::min(backBuffer.Height(), kFrameHeight)};
    if (rect.w > 0 && rect.h > 0) {
        // Queued drawing is flushed before the stage texture changes, for the same reason as in
        // WriteKeyed.
        SDL_RenderFlush(&m_renderer);
        // The bitmap's own pitch is passed, so rows with padding are read correctly.
        if (!m_ptrBitmapStage ||
            SDL_UpdateTexture(m_ptrBitmapStage.get(), &rect, backBuffer.Data(), backBuffer.Pitch()) != 0 ||
            !CopyToFrame(m_ptrBitmapStage.get(), rect.w, rect.h)) {
            return false;
        }
    }
    ShowFrame();
    return true;
}

// Redraws the frame texture as it stands, without copying anything new into it.
void SdlGraphicsDevice::Repaint() { ShowFrame(); }

// Coordinates are in frame pixels, not window pixels, so the result does not depend on window
// scaling.
std::optional<Rgb> SdlGraphicsDevice::PresentedPixel(int x, int y) {
    if (!m_ptrFrame || x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return std::nullopt;
    const std::optional<std::vector<uint32_t>> pixel = ReadTexture(m_ptrFrame.get(), {x, y, 1, 1});
    if (!pixel) return std::nullopt;
    return Bitmap::Unpack(pixel->front());
}

bool SdlGraphicsDevice::SavePresentedFrame(const std::string& pngPath) {
    std::optional<std::vector<uint32_t>> pixels;
    // Without a frame texture, pixels stays empty and the call fails with a warning.
    if (m_ptrFrame) pixels = ReadTexture(m_ptrFrame.get(), {0, 0, kFrameWidth, kFrameHeight});
    if (!pixels) {
        diag::Warn("{}: cannot read the presented frame: {}", pngPath, SDL_GetError());
        return false;
    }
    // Read as XRGB: the frame's alpha means nothing on the screen.
    const SdlSurfacePtr frame(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels->data(), kFrameWidth, kFrameHeight, 32, kFrameWidth * 4, SDL_PIXELFORMAT_RGB888));
    if (!frame || IMG_SavePNG(frame.get(), pngPath.c_str()) != 0) {
        diag::Warn("{}: cannot save the frame: {}", pngPath, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tovrik::platform
