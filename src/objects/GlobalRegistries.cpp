#include "objects/GlobalRegistries.h"

#include "shell/GlobalVariables.h"

namespace tovrik {
namespace {

template <typename T>
std::shared_ptr<T> FindIn(const Registry<T>& registry, std::string_view name) {
    if (!registry) return nullptr;
    const std::shared_ptr<T>* found = registry->Find(name);
    return found ? *found : nullptr;
}

}  // namespace

std::shared_ptr<GameObject> FindGlobalObject(std::string_view name) {
    return FindIn(Globals().g_colGlobalObjects, name);
}

std::shared_ptr<SoundState> FindGlobalSoundState(std::string_view name) {
    return FindIn(Globals().g_colGlobalSoundStates, name);
}

std::shared_ptr<ScriptState> FindGlobalScriptState(std::string_view name) {
    return FindIn(Globals().g_colGlobalScriptStates, name);
}

std::shared_ptr<PictureReference> FindGlobalPicture(std::string_view name) {
    return FindIn(Globals().g_colGlobalPictures, name);
}

bool GlobalObjectExists(std::string_view name) {
    const GlobalVariables& globals = Globals();
    return !globals.g_bReleasingObjects && globals.g_colGlobalObjects &&
           globals.g_colGlobalObjects->Contains(name);
}

}  // namespace tovrik
