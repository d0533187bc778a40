/*
 * Moves pixels between the engine's bitmaps and SDL surfaces in 32-bit RGB888. One function gives
 * a surface that borrows a bitmap's pixels, one converts any surface into a new bitmap, and one
 * makes the program icon as an owning surface with its clear colour keyed out.
 */
#include "platform/sdl/SdlBitmapSurface.h"

#include "platform/ProgramIcon.h"

#include <cstring>

namespace tovrik::platform {

SdlSurfacePtr SurfaceViewOf(const Bitmap& bitmap) {
    // SDL's API takes a non-const pointer; nothing below writes through it for a const bitmap.
    void* pixels = const_cast<uint32_t*>(bitmap.Data());
    // The surface borrows the bitmap's memory and pitch, so it must not outlive the bitmap.
    return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.Width(), bitmap.Height(),
                                                            32, bitmap.Pitch(),
                                                            SDL_PIXELFORMAT_RGB888));
}

std::unique_ptr<Bitmap> BitmapFromSurface(SDL_Surface& surface) {
    const SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGB888, 0));
    if (!converted) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(converted->w, converted->h);
    const auto* in = static_cast<const uint8_t*>(converted->pixels);
    // The surface was converted first so that every pixel is 4 bytes. Rows are copied one at a
    // time because the surface's pitch may be wider than width x 4.
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(bitmap->Data() + static_cast<size_t>(y) * bitmap->Width(),
                    in + static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(bitmap->Width()) * 4);
    }
    // The padding byte of RGB888 is not guaranteed to be zero, so it is cleared. For example,
    // 0xFF112233 becomes 0x00112233.
    for (int i = 0; i < bitmap->Width() * bitmap->Height(); ++i) bitmap->Data()[i] &= 0x00FFFFFF;
    return bitmap;
}

SdlSurfacePtr MakeIconSurface() {
    const Bitmap icon = MakeProgramIcon();
    const SdlSurfacePtr view = SurfaceViewOf(icon);
    if (!view) return nullptr;
    // Converted to an owning copy, because the view borrows the local icon bitmap, which is gone
    // when this function returns.
    SdlSurfacePtr copy(SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (copy) {
        // Pixels of the icon's clear colour become transparent wherever SDL uses this surface.
        SDL_SetColorKey(copy.get(), SDL_TRUE,
                        SDL_MapRGB(copy->format, kProgramIconClear.nRed, kProgramIconClear.nGreen,
                                   kProgramIconClear.nBlue));
    }
    return copy;
}

}  // namespace tovrik::platform
