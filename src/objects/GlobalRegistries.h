// Lookups in the global registries: the objects, sounds, scripts and pictures shared by every screen
// (held in GlobalVariables). Names compare without regard to case; a name that is not registered,
// or a registry that does not exist (before start-up, after shutdown), gives none.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

namespace platform {
class Bitmap;
class RenderSurface;
}  // namespace platform

class GameObject;
class ScriptState;
class SoundState;

// A picture shared by name: its game path and its forms for the two drawing paths.
struct PictureReference {
    std::string m_strName;
    std::string m_strObjectPicture;
    std::shared_ptr<platform::RenderSurface> m_ptrPictureDD;
    // A readable copy, for hit tests on both drawing paths.
    std::shared_ptr<platform::Bitmap> m_ptrPictureBitmap;
};

std::shared_ptr<GameObject> FindGlobalObject(std::string_view name);
std::shared_ptr<SoundState> FindGlobalSoundState(std::string_view name);
std::shared_ptr<ScriptState> FindGlobalScriptState(std::string_view name);
std::shared_ptr<PictureReference> FindGlobalPicture(std::string_view name);

// Whether a global object of that name is registered; false while the globals are being released.
bool GlobalObjectExists(std::string_view name);

}  // namespace tovrik
