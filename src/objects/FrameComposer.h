// Composing one frame of the game: the current screen, the tool bar over it while the tool bar is
// on, and the cursors screen over both, drawn into the back buffer and shown in the game window.
// The back buffer is never cleared: each screen's own picture normally covers all of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace tovrik {

namespace image {
class Bitmap;
}  // namespace image

class GameObject;

// The trees of one frame, bottom to top; any may be missing. Not owned.
struct FrameLayers {
    GameObject* ptrCurrentScreen = nullptr;
    GameObject* ptrToolsScreen = nullptr;
    // The tool bar is drawn when this is "on", in any letter case.
    std::string_view strToolsState;
    GameObject* ptrCursorsScreen = nullptr;
};

// Accelerated path: composes into g_ptrBackBuffer and presents it on the game window (g_hWnd),
// unless the frame on the screen is this very frame already. When the device lost the back buffer,
// restores it and drops this frame. Without a current screen nothing is drawn. True when the frame
// is on the screen.
bool ComposeFrameAccelerated(const FrameLayers& layers);
// Bitmap path: composes into backBuffer (800 x 600, owned by the caller) and presents it on the
// game window. Without a current screen nothing is drawn. True when a frame was shown.
bool ComposeFrameBitmap(const FrameLayers& layers, image::Bitmap& backBuffer);

// Draws over a composed frame before it is shown: an 800 x 600 picture that starts all in the
// transparent colour (200, 200, 200), whose other pixels cover the frame. While one is set, the
// accelerated path composes every tick, since what it shows may change without the frame changing.
using FrameOverlay = std::function<void(image::Bitmap& canvas)>;
// An empty overlay removes it; the next frame is composed and shown without it.
void SetFrameOverlay(FrameOverlay overlay);

// Composes every tick on the accelerated path, even when the frame would be the one on the screen
// (tests and benchmarks compare the two).
void SetComposeEveryTick(bool everyTick);
// How many frames were composed and presented on the accelerated path so far.
uint64_t ComposedFrameCount();

}  // namespace tovrik
