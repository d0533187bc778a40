#include "objects/PictureSurfaces.h"

#include "platform/GameWindow.h"
#include "shell/GlobalVariables.h"

namespace tovrik {
namespace {

constexpr int kSurfaceAttempts = 3;

}  // namespace

platform::GraphicsDevice* PictureDevice() {
    platform::GameWindow* window = Globals().g_hWnd;
    return window != nullptr ? &window->Graphics() : nullptr;
}

std::shared_ptr<platform::RenderSurface> MakePictureSurface(const platform::Bitmap& bitmap, bool keyed) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr) return nullptr;
    for (int attempt = 0; attempt < kSurfaceAttempts; ++attempt) {
        std::shared_ptr<platform::RenderSurface> surface = device->CreateSurface(bitmap.Width(), bitmap.Height());
        if (!surface || device->Fill(*surface, bitmap) != platform::BlitResult::Ok) continue;
        if (keyed &&
            device->SetColorKey(*surface, static_cast<uint32_t>(Globals().g_nTransparentKey)) != platform::BlitResult::Ok) {
            continue;
        }
        return surface;
    }
    return nullptr;
}

bool RefillPictureSurface(platform::RenderSurface& surface, const platform::Bitmap& bitmap) {
    platform::GraphicsDevice* device = PictureDevice();
    if (device == nullptr) return false;
    if (surface.IsLost() && !device->Restore(surface)) return false;
    return device->Fill(surface, bitmap) == platform::BlitResult::Ok;
}

}  // namespace tovrik
