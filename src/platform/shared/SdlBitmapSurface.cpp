/*
 * Converts between bitmaps and SDL surfaces in both directions. SurfaceViewOf wraps a bitmap's own
 * pixels. BitmapFromSurface blits any surface into a fresh bitmap through such a view.
 * MakeIconSurface turns a view of the program icon into a keyed, self-owned copy.
 */
#include "platform/shared/SdlBitmapSurface.h"

#include "platform/ProgramIcon.h"

#include <algorithm>

namespace tovrik::platform {

using image::Bitmap;

SdlSurfacePtr SurfaceViewOf(const Bitmap& bitmap) {
    // SDL's API takes a non-const pointer; nothing below writes through it for a const bitmap.
    void* pixels = const_cast<uint32_t*>(bitmap.Data());
    // 32 bits per pixel and the bitmap's own pitch, so rows are read in place; RGB888 is SDL's
    // name for the 0x00RRGGBB layout.
    return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.Width(), bitmap.Height(),
                                                            32, bitmap.Pitch(),
                                                            SDL_PIXELFORMAT_RGB888));
}

std::optional<Bitmap> BitmapFromSurface(SDL_Surface& surface) {
    // The blit writes straight into the bitmap, as a format conversion would: no blending, no key.
    Bitmap bitmap = Bitmap::ToOverwrite(surface.w, surface.h);
    const SdlSurfacePtr target = SurfaceViewOf(bitmap);
    if (!target || SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE) != 0 ||
        SDL_SetColorKey(&surface, SDL_FALSE, 0) != 0 || SDL_BlitSurface(&surface, nullptr, target.get(), nullptr) != 0) {
        return std::nullopt;
    }
    uint32_t* pixels = bitmap.Data();
    // The blit can leave anything in the unused top byte; clearing it keeps every pixel in the
    // 0x00RRGGBB form the bitmap's other users expect.
    std::for_each(pixels, pixels + static_cast<size_t>(bitmap.Width()) * bitmap.Height(),
                  [](uint32_t& pixel) { pixel &= 0x00FFFFFF; });
    return bitmap;
}

SdlSurfacePtr MakeIconSurface() {
    const Bitmap icon = MakeProgramIcon();
    const SdlSurfacePtr view = SurfaceViewOf(icon);
    if (!view) return nullptr;
    // The view points into icon, which is destroyed on return, so the returned surface must be a
    // copy that owns its pixels.
    SdlSurfacePtr copy(SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (copy) {
        SDL_SetColorKey(copy.get(), SDL_TRUE,
                        SDL_MapRGB(copy->format, kProgramIconClear.nRed, kProgramIconClear.nGreen,
                                   kProgramIconClear.nBlue));
    }
    return copy;
}

}  // namespace tovrik::platform
