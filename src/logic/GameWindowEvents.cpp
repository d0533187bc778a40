/*
 * Passes the window's events to the game logic layer kept in the globals, and does nothing while
 * no layer is set. Mouse positions are clamped into game pixels. Keys reach the author tools first
 * in author mode, and Escape otherwise sends "exitondemand". Activation resumes or pauses the
 * music, and closing the window shuts the game down.
 */
#include "logic/GameWindowEvents.h"

#include "logic/AuthorTools.h"
#include "logic/GameLifecycle.h"
#include "logic/GameLogicLayer.h"
#include "shell/GlobalVariables.h"

#include <algorithm>

namespace tovrik {
namespace {

std::shared_ptr<GameLogicLayer> Layer() { return Globals().g_ptrGameLogicLayer; }

// Clamped rather than cast, so a coordinate beyond the int16_t range, such as 40000, becomes 32767
// instead of wrapping to a negative value.
int16_t GamePixel(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

void GameWindowEvents::OnMouseMove(int x, int y) {
    if (const auto layer = Layer()) layer->MapMouseCoords(GamePixel(x), GamePixel(y));
}

void GameWindowEvents::OnMouseDown(int x, int y, platform::MouseButton) {
    if (const auto layer = Layer()) layer->MapMouseClick(GamePixel(x), GamePixel(y));
}

void GameWindowEvents::OnKeyPress(int charCode) {
    if (Globals().g_bAuthorMode) {
        const auto layer = Layer();
        // A key that the author tools handle ends here, even Escape.
        if (layer && Author().HandleKey(charCode, *layer)) return;
    }
    if (charCode != platform::kKeyEscape) return;
    if (const auto layer = Layer()) layer->HandleMessage("exitondemand");
}

void GameWindowEvents::OnActivate(bool active) {
    Globals().g_bAppActive = active;
    const auto layer = Layer();
    if (!layer) return;
    active ? layer->PlaySound() : layer->PauseSound();
}

void GameWindowEvents::OnClose() { ShutdownGame(); }

}  // namespace tovrik
