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
    void HandleMessage(std::string_view, GameObject*) override {}
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
};

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::UnpackBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto top = std::make_shared<fuzz::TopParent>();
    try {
        LoadGlobalRegistries(top);
    } catch (const GameEnded&) {
        // Data may end the game on purpose; what was registered is still released below.
    }
    ReleaseGlobalRegistries();
    fuzz::EndRun();
    return 0;
}
