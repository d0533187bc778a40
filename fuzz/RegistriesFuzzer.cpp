// The global registries: the input is a bundle of game files (see FuzzGame.h) holding the registry
// files of "\Info\" and what they name. They load as start-up loads them (sounds, scripts, pictures,
// then the objects of both object lists), and are released as shutdown releases them.
#include "core/GameEnded.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/ObjectParent.h"
#include "shell/GlobalVariables.h"

#include "FuzzGame.h"

namespace tovrik::fuzz {
namespace {

// Stands for the game logic layer at the top of the global objects.
class TopParent final : public ObjectParent {
public:
    void HandleMessage(std::string_view, GameObject*, bool, bool&) override {}
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
};

void LoadRegistries(const std::shared_ptr<ObjectParent>& top) {
    LoadGlobalSoundStates();
    LoadGlobalScriptStates();
    LoadGlobalPictures();
    LoadGlobalGameObjects("globalgameobjects.txt", top);
    LoadGlobalGameObjects("globalHotspotobjects.txt", top);
}

void ReleaseGlobalObjects() {
    GlobalVariables& globals = Globals();
    globals.g_bReleasingObjects = true;
    for (auto& entry : *globals.g_colGlobalObjects) entry.value->Release(true);
    globals.g_bReleasingObjects = false;
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::UnpackBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto top = std::make_shared<fuzz::TopParent>();
    try {
        fuzz::LoadRegistries(top);
    } catch (const GameEnded&) {
        // Data may end the game on purpose; what was registered is still released below.
    }
    fuzz::ReleaseGlobalObjects();
    fuzz::EndRun();
    return 0;
}
