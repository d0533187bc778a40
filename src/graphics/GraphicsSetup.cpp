// The graphics set-up and its fall-backs. The accelerated path's steps run in order and stop at the
// first failure; what they made is then dropped, and the bitmap path takes over.
#include "core/GameArea.h"
#include "graphics/GraphicsSetup.h"

#include "core/Diagnostics.h"
#include "core/GameEnded.h"
#include "graphics/ColorConversion.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace tovrik {
namespace {

constexpr int kHighDepth = 32;
constexpr int kLowDepth = 16;

void ShowMessage(const std::string& text) {
    platform::CurrentPlatform().messageBoxes->Show(kAppTitle, text, platform::MessageBoxButtons::Ok);
}

// 800 x 600 at depth bits; a depth above 16 that is refused is tried once more 16 bits lower.
bool SetDisplayModeWithFallBack(platform::GraphicsDevice& device, int depth) {
    if (device.SetDisplayMode(depth)) return true;
    if (depth <= kLowDepth) return false;
    return device.SetDisplayMode(depth - kLowDepth);
}

bool CreateBackBuffer(platform::GraphicsDevice& device) {
    Globals().g_ptrBackBuffer = device.CreateSurface(kGameWidth, kGameHeight);
    return Globals().g_ptrBackBuffer != nullptr;
}

// The colour conversion of the back buffer's format, and the transparent colour in it.
void SetUpColourConversion() {
    ReadPixelFormat(Globals().g_ptrBackBuffer->Format());
    Globals().g_nTransparentKey = ConvertColor(RGB(image::kTransparentColour));
}

bool SetUpAcceleratedPath(platform::GameWindow* window) {
    if (window == nullptr) return false;
    platform::GraphicsDevice& device = window->Graphics();
    // The window keeps its own full-screen or windowed choice: that stands in for the exclusive
    // cooperative level, so there is no separate step for it.
    if (!SetDisplayModeWithFallBack(device, Globals().g_nColorDepth)) return false;
    if (!CreateBackBuffer(device)) return false;
    SetUpColourConversion();
    return true;
}

void FallBackToBitmapPath(platform::GameWindow* window) {
    ShowMessage(fmt::format("Warning: Could not initialize DirectX. Trying to initialize in normal window mode. "
                            "Contact {} if it does not work properly.",
                            kSupportEmail));
    GlobalVariables& globals = Globals();
    globals.g_ptrBackBuffer.reset();
    globals.g_bDirectX = false;
    globals.g_bFullScreen = false;
    InitBitmapDisplay(window);
}

// The first depth, 32 before 16, whose display mode would be accepted.
std::optional<int> FirstAcceptedDepth(platform::GameWindow* window) {
    if (window == nullptr) return std::nullopt;
    const platform::GraphicsDevice& device = window->Graphics();
    for (const int depth : {kHighDepth, kLowDepth}) {
        if (device.TestDisplayMode(depth)) return depth;
    }
    return std::nullopt;
}

}  // namespace

void InitDirectDraw(platform::GameWindow* window) {
    if (!SetUpAcceleratedPath(window)) FallBackToBitmapPath(window);
}

void InitBitmapDisplay(platform::GameWindow* window) {
    const std::optional<int> depth = FirstAcceptedDepth(window);
    if (!depth) {
        ShowMessage(fmt::format("Could not initialize graphics. E-mail {} for help.", kSupportEmail));
        throw GameEnded{1};
    }
    if (!window->Graphics().SetDisplayMode(*depth)) {
        diag::Warn("graphics: the display mode of {} bits passed its test but could not be set", *depth);
    }
}

void RestoreDisplayMode(platform::GameWindow* window) {
    if (window != nullptr) window->Graphics().RestoreDisplayMode();
}

}  // namespace tovrik
