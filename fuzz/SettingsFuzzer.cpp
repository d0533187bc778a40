// The settings files: the input is a bundle of game files (see FuzzGame.h), usually the one-line
// settings files. Reading must give a known value for every setting, and writing those values and
// reading them again must give the same values.
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include "FuzzGame.h"

#include <cstdlib>
#include <tuple>

namespace tovrik::fuzz {
namespace {

auto SettingsOf(const GlobalVariables& globals) {
    return std::make_tuple(globals.g_bPersonalize, globals.g_bSafeGameMode, globals.g_nDifficulty,
                           globals.g_nColorDepth, globals.g_bDirectX, globals.g_bFullScreen);
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::UnpackBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)LastRunEndedUncleanly();
    ReadSettings();
    const auto read = fuzz::SettingsOf(Globals());
    WriteSettings();
    ReadSettings();
    if (fuzz::SettingsOf(Globals()) != read) std::abort();
    fuzz::EndRun();
    return 0;
}
