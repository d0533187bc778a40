// The saved-game reader: the input is the content of "userdata.txt". Reading must keep the complete
// records and never crash; what is then saved must read back and save to the same bytes, so a game
// saved from a damaged file stays as it was through the next launches.
#include "screens/ScreenKeeper.h"

#include "FuzzGame.h"

#include <cstdlib>

namespace tovrik::fuzz {
namespace {

std::string ReadGameFile(const std::string& name) {
    return FuzzFiles().Read(std::string(kFuzzGameDirectory) + '/' + name).value_or("");
}

// Loads the saved game from one file of the game directory and saves it into another.
std::string Resave(const std::string& from, const std::string& to) {
    ScreenKeeper keeper;
    keeper.LoadGame(from);
    if (!keeper.SaveGame(to)) std::abort();
    return ReadGameFile(to);
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::UnpackFiles({{"userdata.txt", std::string_view(reinterpret_cast<const char*>(data), size)}});
    const std::string first = fuzz::Resave("userdata.txt", "first.txt");
    if (fuzz::Resave("first.txt", "second.txt") != first) std::abort();
    fuzz::EndRun();
    return 0;
}
