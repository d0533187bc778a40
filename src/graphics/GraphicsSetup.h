// Bringing up the game window's graphics at start-up, and giving the display back at shutdown.
//
// The accelerated path is tried first: the display mode at the configured depth (32 bits falling
// back once to 16), the 800 x 600 back buffer, and the colour conversion of its pixel format with
// the transparent key. When any step fails the player is warned and the bitmap path takes over for
// the rest of the run; when even its display test fails the player is told and the process ends.
#pragma once

namespace tovrik {

namespace platform {
class GameWindow;
}  // namespace platform

// The graphics set-up of start-up: the accelerated path on the game window's graphics device (an SDL
// renderer). Works on a copy of g_nColorDepth; sets g_ptrBackBuffer, the
// colour factors and g_nTransparentKey, or clears g_bDirectX and g_bFullScreen and runs
// InitBitmapDisplay. Throws GameEnded when no display mode can be had at all.
void InitDirectDraw(platform::GameWindow* window);
// The bitmap path's display: tests 32 bits, then 16, and applies the first that passes. When
// neither does, tells the player and throws GameEnded{1} (no shutdown sequence runs).
void InitBitmapDisplay(platform::GameWindow* window);
// Gives the desktop its own display back (shutdown on the bitmap path).
void RestoreDisplayMode(platform::GameWindow* window);

}  // namespace tovrik
