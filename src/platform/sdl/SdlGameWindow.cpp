/*
 * Runs the desktop game window on SDL. Create opens a hidden, borderless window of the game's size
 * at the origin, gives it the program icon and a renderer, and registers it under its SDL window
 * id so that the window system routes SDL events to HandleSdlEvent. Mouse positions become game
 * coordinates through Mapping, which compares window and drawable sizes. Full screen is a flag
 * that is applied only once the graphics device reports a non-zero display depth; EnterDisplayMode
 * and LeaveDisplayMode switch it on and off around the device's display mode.
 */
#include "platform/sdl/SdlGameWindow.h"

#include "core/Diagnostics.h"
#include "platform/sdl/SdlBitmapSurface.h"
#include "platform/sdl/SdlInputTranslation.h"
#include "platform/sdl/SdlWindowSystem.h"

#include <algorithm>

namespace tovrik::platform {
namespace {

SdlRendererPtr CreateRenderer(SDL_Window* window) {
    // Prefer the graphics hardware; the software renderer draws the same picture more slowly.
    SdlRendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
        // Render targets are requested in both cases; if neither renderer can be made, null is
        // returned.
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    return renderer;
}

}  // namespace

std::unique_ptr<SdlGameWindow> SdlGameWindow::Create(SdlWindowSystem& system,
                                                     const GameWindowOptions& options) {
    // Hidden so that nothing appears before Show. High DPI is allowed, so the drawable may be
    // larger than the window, and Mapping accounts for that.
    SdlWindowPtr window(SDL_CreateWindow(
        options.strCaption.c_str(), 0, 0, ViewportMapping::kGameWidth, ViewportMapping::kGameHeight,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        diag::Warn("video: cannot open the game window: {}", SDL_GetError());
        return nullptr;
    }
    // A missing icon is not an error; the window simply has none set.
    if (const SdlSurfacePtr icon = MakeIconSurface()) SDL_SetWindowIcon(window.get(), icon.get());
    SdlRendererPtr renderer = CreateRenderer(window.get());
    if (!renderer) {
        diag::Warn("video: no renderer for the game window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The name is only reported. If the query fails, the zeroed info leaves the name null, which
    // is printed as "?".
    SDL_GetRendererInfo(renderer.get(), &info);
    diag::Report(Severity::Progress, fmt::format("video: driver {}, renderer {}", SDL_GetCurrentVideoDriver(),
                                           info.name != nullptr ? info.name : "?"));
    return std::unique_ptr<SdlGameWindow>(
        new SdlGameWindow(system, std::move(window), std::move(renderer), options.bFullScreen));
}

SdlGameWindow::SdlGameWindow(SdlWindowSystem& system, SdlWindowPtr window, SdlRendererPtr renderer,
                             bool fullScreen)
    : m_system(system),
      m_ptrWindow(std::move(window)),
      m_ptrRenderer(std::move(renderer)),
      m_ptrDevice(std::make_unique<SdlGraphicsDevice>(*m_ptrRenderer, *this)),
      m_bFullScreen(fullScreen) {
    // Registered at the end of construction, when every member exists, so events reach only a
    // complete window.
    m_system.Register(Id(), *this);
}

// Signs out under the same id it registered with.
SdlGameWindow::~SdlGameWindow() { m_system.Unregister(Id(), *this); }

void SdlGameWindow::Show() {
    SDL_ShowWindow(m_ptrWindow.get());
    SDL_RaiseWindow(m_ptrWindow.get());
    // Also where no window manager hands the keyboard focus back (a loading window had it).
    SDL_SetWindowInputFocus(m_ptrWindow.get());
}

void SdlGameWindow::Hide() { SDL_HideWindow(m_ptrWindow.get()); }

bool SdlGameWindow::IsShown() const {
    return (SDL_GetWindowFlags(m_ptrWindow.get()) & SDL_WINDOW_SHOWN) != 0;
}

void SdlGameWindow::SetFullScreen(bool fullScreen) {
    m_bFullScreen = fullScreen;
    // While the device has no display depth yet (0), only the flag changes, and EnterDisplayMode
    // applies it later.
    if (m_ptrDevice->DisplayDepth() != 0) ApplyFullScreen();
}

void SdlGameWindow::ApplyFullScreen() {
    if (m_bFullScreen) CoverDisplay();
    // FULLSCREEN_DESKTOP keeps the display's current mode and sizes the window to it; 0 returns to
    // a window.
    if (SDL_SetWindowFullscreen(m_ptrWindow.get(), m_bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        diag::Warn("video: cannot switch {} full screen: {}", m_bFullScreen ? "to" : "from", SDL_GetError());
    }
    // Leaving full screen restores the game's size at the origin, as Create opened it.
    if (!m_bFullScreen) {
        SDL_SetWindowSize(m_ptrWindow.get(), ViewportMapping::kGameWidth, ViewportMapping::kGameHeight);
        SDL_SetWindowPosition(m_ptrWindow.get(), 0, 0);
    }
    // Repainted because the window's size, and with it the mapping, may have changed.
    m_ptrDevice->Repaint();
}

void SdlGameWindow::CoverDisplay() {
    // The full-screen request is answered by the window manager; where there is none (a bare X
    // server, a kiosk) nobody would resize the window, so it is first made as large as the display.
    const int display = std::max(SDL_GetWindowDisplayIndex(m_ptrWindow.get()), 0);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_SetWindowPosition(m_ptrWindow.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(m_ptrWindow.get(), bounds.w, bounds.h);
}

void SdlGameWindow::EnterDisplayMode() { ApplyFullScreen(); }

void SdlGameWindow::LeaveDisplayMode() {
    // Only leaves full screen. m_bFullScreen is kept, so entering the display mode again restores
    // it.
    SDL_SetWindowFullscreen(m_ptrWindow.get(), 0);
}

ViewportMapping SdlGameWindow::Mapping() const {
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(m_ptrWindow.get(), &width, &height);
    // Without the renderer's output size, the window size is used for both, which means no
    // high-DPI scaling.
    if (SDL_GetRendererOutputSize(m_ptrRenderer.get(), &drawableWidth, &drawableHeight) != 0) {
        drawableWidth = width;
        drawableHeight = height;
    }
    return ViewportMapping(width, height, drawableWidth, drawableHeight);
}

void SdlGameWindow::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL reports window coordinates; they are mapped through the sizes current at this
            // event, which change with full screen.
            const PixelPoint p = Mapping().WindowToGame(event.motion.x, event.motion.y);
            Deliver(WindowEvent::MouseMove(p.nX, p.nY));
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            const PixelPoint p = Mapping().WindowToGame(event.button.x, event.button.y);
            Deliver(WindowEvent::MouseDown(p.nX, p.nY, TranslateMouseButton(event.button.button)));
            break;
        }
        case SDL_KEYDOWN: HandleKey(event.key); break;
        case SDL_TEXTINPUT:
            // Several characters may arrive at once; the system delivers them one by one, and
            // drops the rest should the window go meanwhile.
            for (const int code : TextCharCodes(event.text.text)) {
                m_system.Post(*this, WindowEvent::KeyPress(code));
            }
            break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        default: break;
    }
}

void SdlGameWindow::HandleKey(const SDL_KeyboardEvent& key) {
    // The toggle key is used up here and never reaches the game as a key press.
    if (IsFullScreenToggle(key)) {
        SetFullScreen(!m_bFullScreen);
        return;
    }
    // Keys without a control code are dropped here; characters arrive through SDL_TEXTINPUT
    // instead.
    if (const std::optional<int> code = ControlKeyCode(key)) Deliver(WindowEvent::KeyPress(*code));
}

void SdlGameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Deliver(WindowEvent::Activate(true)); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Deliver(WindowEvent::Activate(false)); break;
        case SDL_WINDOWEVENT_CLOSE: Deliver(WindowEvent::Close()); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Uncovering, resizing or restoring may leave the window's contents stale, so the device
        // repaints.
        case SDL_WINDOWEVENT_RESTORED: m_ptrDevice->Repaint(); break;
        default: break;
    }
}

}  // namespace tovrik::platform
