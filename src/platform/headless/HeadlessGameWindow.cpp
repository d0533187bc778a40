/*
 * Builds the headless game window from a 32-bit memory surface of the game's size, with SDL's
 * software renderer drawing into it. The window owns both and hands them to the same graphics
 * device the desktop uses. Create returns null if either the surface or the renderer cannot be
 * made. The window signs out of its system when destroyed.
 */
#include "platform/headless/HeadlessGameWindow.h"

#include "core/Diagnostics.h"
#include "core/GameArea.h"
#include "platform/headless/HeadlessWindowSystem.h"

namespace tovrik::platform {

std::unique_ptr<HeadlessGameWindow> HeadlessGameWindow::Create(HeadlessWindowSystem& system,
                                                               const GameWindowOptions& options) {
    SdlSurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kGameWidth,
                                                        kGameHeight, 32,
                                                        SDL_PIXELFORMAT_RGB888));
    // A null surface skips the renderer, so one check covers both failures and SDL_GetError
    // describes whichever one failed.
    SdlRendererPtr renderer(screen ? SDL_CreateSoftwareRenderer(screen.get()) : nullptr);
    if (!renderer) {
        diag::Warn("video: cannot make the headless screen: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<HeadlessGameWindow>(
        new HeadlessGameWindow(system, std::move(screen), std::move(renderer), options.bFullScreen));
}

// The device is declared after the renderer it draws with, so it is built after the renderer and
// destroyed before it.
HeadlessGameWindow::HeadlessGameWindow(HeadlessWindowSystem& system, SdlSurfacePtr screen,
                                       SdlRendererPtr renderer, bool fullScreen)
    : m_system(system),
      m_ptrScreen(std::move(screen)),
      m_ptrRenderer(std::move(renderer)),
      m_ptrDevice(std::make_unique<SdlGraphicsDevice>(*m_ptrRenderer, *this)),
      m_bFullScreen(fullScreen) {}

HeadlessGameWindow::~HeadlessGameWindow() { m_system.Unregister(*this); }

// Passing the surface size as both window size and drawable size leaves the mapping with no
// scaling and no offset.
ViewportMapping HeadlessGameWindow::Mapping() const {
    return ViewportMapping(m_ptrScreen->w, m_ptrScreen->h, m_ptrScreen->w, m_ptrScreen->h);
}

}  // namespace tovrik::platform
