// Frame composition on the two drawing paths: the same three trees in the same order, drawn with
// no offset, then one copy of the whole back buffer to the screen.
//
// On the accelerated path a frame is composed and presented only when it would differ from the
// one on the screen: when its list of copies differs from the last frame's, or when anything
// changed on the device since (a picture filled again, a surface lost, another back buffer).
// Composing the same copies again onto the back buffer would give the same pixels, as every copy
// overwrites what lies under it. The bitmap path composes every tick: its pictures are plain
// memory that anything may write to.
#include "objects/FrameComposer.h"

#include "core/Text.h"
#include "objects/FrameCopy.h"
#include "objects/GameObject.h"
#include "platform/Bitmap.h"
#include "platform/GameWindow.h"
#include "shell/GlobalVariables.h"

#include <functional>
#include <vector>

namespace tovrik {
namespace {

bool g_bComposeEveryTick = false;
uint64_t g_nComposedFrames = 0;

// What the frame on the screen was made of, to tell whether the next one differs.
struct ShownFrame {
    const platform::GraphicsDevice* ptrDevice = nullptr;
    const platform::RenderSurface* ptrBackBuffer = nullptr;
    uint64_t nDeviceChanges = 0;
    std::vector<FrameCopy> copies;
};
ShownFrame g_shown;

// Draws the layers bottom to top with draw(tree).
void DrawLayers(const FrameLayers& layers, const std::function<void(GameObject&)>& draw) {
    draw(*layers.ptrCurrentScreen);
    if (layers.ptrToolsScreen != nullptr && EqualsNoCase(layers.strToolsState, "on")) draw(*layers.ptrToolsScreen);
    if (layers.ptrCursorsScreen != nullptr) draw(*layers.ptrCursorsScreen);
}

bool IsOnScreen(const platform::GraphicsDevice& device, const platform::RenderSurface& backBuffer,
                const std::vector<FrameCopy>& copies) {
    return !g_bComposeEveryTick && g_shown.ptrDevice == &device && g_shown.ptrBackBuffer == &backBuffer &&
           g_shown.nDeviceChanges == device.ChangeCount() && g_shown.copies == copies;
}

}  // namespace

void SetComposeEveryTick(bool everyTick) { g_bComposeEveryTick = everyTick; }

uint64_t ComposedFrameCount() { return g_nComposedFrames; }

bool ComposeFrameDirectX(const FrameLayers& layers) {
    GlobalVariables& globals = Globals();
    if (layers.ptrCurrentScreen == nullptr || globals.g_hWnd == nullptr || !globals.g_ptrBackBuffer) return false;
    // Held here so that nothing the drawing does can drop the back buffer under it.
    const std::shared_ptr<platform::RenderSurface> backBuffer = globals.g_ptrBackBuffer;
    platform::GraphicsDevice& device = globals.g_hWnd->Graphics();
    std::vector<FrameCopy> copies;
    DrawLayers(layers, [&](GameObject& tree) { tree.CollectDirectXDD(copies, 0, 0); });
    if (IsOnScreen(device, *backBuffer, copies)) return true;
    // A frame that missed a copy (a picture lost and filled again) is composed again next tick.
    const bool whole = DrawFrameCopies(copies, *backBuffer);
    ++g_nComposedFrames;
    const platform::BlitResult shown = device.Present(*backBuffer);
    g_shown = {};
    if (shown == platform::BlitResult::Ok && whole) {
        g_shown = {&device, backBuffer.get(), device.ChangeCount(), std::move(copies)};
    } else if (shown == platform::BlitResult::SurfaceLost) {
        // This frame is lost; the next tick draws again into the restored (black) back buffer.
        device.Restore(*backBuffer);
    }
    return shown == platform::BlitResult::Ok;
}

bool ComposeFrameBitmap(const FrameLayers& layers, platform::Bitmap& backBuffer) {
    platform::GameWindow* window = Globals().g_hWnd;
    if (layers.ptrCurrentScreen == nullptr || window == nullptr) return false;
    DrawLayers(layers, [&](GameObject& tree) { tree.Refresh(backBuffer, 0, 0); });
    return window->Graphics().PresentBitmap(backBuffer);
}

}  // namespace tovrik
