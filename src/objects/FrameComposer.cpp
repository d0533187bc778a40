// Frame composition on the two drawing paths: the same three trees in the same order, drawn with
// no offset, then one copy of the whole back buffer to the screen.
#include "objects/FrameComposer.h"

#include "core/Text.h"
#include "objects/GameObject.h"
#include "platform/Bitmap.h"
#include "platform/GameWindow.h"
#include "shell/GlobalVariables.h"

#include <functional>

namespace tovrik {
namespace {

bool g_bComposeEveryTick = false;

// Draws the layers bottom to top with draw(tree).
void DrawLayers(const FrameLayers& layers, const std::function<void(GameObject&)>& draw) {
    draw(*layers.ptrCurrentScreen);
    if (layers.ptrToolsScreen != nullptr && EqualsNoCase(layers.strToolsState, "on")) draw(*layers.ptrToolsScreen);
    if (layers.ptrCursorsScreen != nullptr) draw(*layers.ptrCursorsScreen);
}

}  // namespace

void SetComposeEveryTick(bool everyTick) { g_bComposeEveryTick = everyTick; }

bool ComposeFrameDirectX(const FrameLayers& layers) {
    GlobalVariables& globals = Globals();
    if (layers.ptrCurrentScreen == nullptr || globals.g_hWnd == nullptr || !globals.g_ptrBackBuffer) return false;
    // Held here so that nothing the drawing does can drop the back buffer under it.
    const std::shared_ptr<platform::RenderSurface> backBuffer = globals.g_ptrBackBuffer;
    platform::GraphicsDevice& device = globals.g_hWnd->Graphics();
    DrawLayers(layers, [&](GameObject& tree) { tree.RefreshDirectXDD(*backBuffer, 0, 0); });
    const platform::BlitResult shown = device.Present(*backBuffer);
    // This frame is lost; the next tick draws again into the restored (black) back buffer.
    if (shown == platform::BlitResult::SurfaceLost) device.Restore(*backBuffer);
    return shown == platform::BlitResult::Ok;
}

bool ComposeFrameBitmap(const FrameLayers& layers, platform::Bitmap& backBuffer) {
    platform::GameWindow* window = Globals().g_hWnd;
    if (layers.ptrCurrentScreen == nullptr || window == nullptr) return false;
    DrawLayers(layers, [&](GameObject& tree) { tree.Refresh(backBuffer, 0, 0); });
    return window->Graphics().PresentBitmap(backBuffer);
}

}  // namespace tovrik
