// The object-file loaders through the factory: the input is a bundle of game files (see FuzzGame.h)
// whose first file is the header the factory builds from; the other files are what its paths name.
// Building must give an object or none, never a crash, and the object must release cleanly.
#include "core/GameEnded.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"

#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    const std::string header = fuzz::UnpackBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (header.empty()) return 0;
    try {
        if (const std::shared_ptr<GameObject> object = CreateObjectFromHeader(header, {})) object->Release(true);
    } catch (const GameEnded&) {
        // Data may end the game on purpose (a state that says so); that is a clean end.
    }
    fuzz::EndRun();
    return 0;
}
