// A picture's two forms, a bitmap in memory and a surface of the graphics device in force (the game
// window's): surfaces made from a loaded bitmap, and filled again after the device lost them.
#pragma once

#include <memory>
#include <string>

namespace tovrik {

namespace image {
class Bitmap;
}  // namespace image
namespace platform {
class GraphicsDevice;
class RenderSurface;
}  // namespace platform

// A picture shared by name: its game path and its forms for the two drawing paths.
struct PictureReference {
    std::string m_strName;
    std::string m_strObjectPicture;
    // The picture as a surface of the graphics device, on the accelerated path; none on the bitmap path.
    std::shared_ptr<platform::RenderSurface> m_ptrPictureDD;
    // A readable copy, for hit tests on both drawing paths.
    std::shared_ptr<image::Bitmap> m_ptrPictureBitmap;
};

// The game window's graphics device, or none while there is no game window.
platform::GraphicsDevice* PictureDevice();

// A surface holding the bitmap, keyed by the transparent colour when asked; a failed step is tried
// again a few times. None without a game window or when every attempt failed.
std::shared_ptr<platform::RenderSurface> MakePictureSurface(const image::Bitmap& bitmap, bool keyed);
// The same for a loaded picture, which is never written: the surface may share its pixels.
std::shared_ptr<platform::RenderSurface> MakePictureSurface(std::shared_ptr<const image::Bitmap> bitmap, bool keyed);
// Restores a lost surface and fills it from the bitmap again.
bool RefillPictureSurface(platform::RenderSurface& surface, const image::Bitmap& bitmap);

}  // namespace tovrik
