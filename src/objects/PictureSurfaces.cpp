/*
 * Turns bitmaps into surfaces of the game window's graphics device and fills surfaces again after
 * they are lost. Both MakePictureSurface overloads hand MakeKeyedSurface a maker that builds a
 * filled surface. MakeKeyedSurface calls it up to three times, keys the result by the global
 * transparent colour when asked, and returns the first surface that passed every step. Every
 * function gives none or false while there is no game window.
 */
#include "objects/PictureSurfaces.h"

#include "platform/GameWindow.h"
#include "shell/GlobalVariables.h"

namespace tovrik {
namespace {

constexpr int kSurfaceAttempts = 3;

// Tries a few times to make a surface with makeFilled (a surface holding the picture) and key it.
template <typename MakeFilled>
std::shared_ptr<platform::RenderSurface> MakeKeyedSurface(platform::GraphicsDevice& device, bool keyed,
                                                          const MakeFilled& makeFilled) {
    for (int attempt = 0; attempt < kSurfaceAttempts; ++attempt) {
        std::shared_ptr<platform::RenderSurface> surface = makeFilled();
        // Each attempt builds a fresh surface, so a surface whose keying failed is dropped rather
        // than keyed again.
        if (!surface) continue;
        if (keyed &&
            device.SetColorKey(*surface, static_cast<uint32_t>(Globals().g_nTransparentKey)) != platform::BlitResult::Ok) {
            continue;
        }
        return surface;
    }
    return nullptr;
}

}  // namespace

platform::GraphicsDevice* PictureDevice() {
    platform::GameWindow* window = Globals().g_hWnd;
    return window != nullptr ? &window->Graphics() : nullptr;
}

std::shared_ptr<platform::RenderSurface> MakePictureSurface(const image::Bitmap& bitmap, bool keyed) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr) return nullptr;
    return MakeKeyedSurface(*device, keyed, [&]() -> std::shared_ptr<platform::RenderSurface> {
        std::shared_ptr<platform::RenderSurface> surface = device->CreateSurface(bitmap.Width(), bitmap.Height());
        // A surface that could not be filled counts as a failed attempt, the same as one that
        // could not be made.
        if (!surface || device->Fill(*surface, bitmap) != platform::BlitResult::Ok) return nullptr;
        return surface;
    });
}

std::shared_ptr<platform::RenderSurface> MakePictureSurface(std::shared_ptr<const image::Bitmap> bitmap, bool keyed) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr || !bitmap) return nullptr;
    return MakeKeyedSurface(*device, keyed, [&] { return device->CreateSurfaceOf(bitmap); });
}

bool RefillPictureSurface(platform::RenderSurface& surface, const image::Bitmap& bitmap) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr) return false;
    // Only a lost surface is restored, and when restoring fails the fill is not tried.
    if (surface.IsLost() && !device->Restore(surface)) return false;
    return device->Fill(surface, bitmap) == platform::BlitResult::Ok;
}

}  // namespace tovrik
