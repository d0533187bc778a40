#include "platform/desktop/SdlGameWindow.h"

#include "core/Diagnostics.h"
#include "core/GameArea.h"
#include "core/Text.h"
#include "platform/desktop/OpenGlProbe.h"
#include "platform/desktop/SdlInputTranslation.h"
#include "platform/desktop/SdlWindowSystem.h"
#include "platform/shared/SdlBitmapSurface.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik::platform {

using image::PixelPoint;

namespace {

constexpr uint32_t kWindowFlags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
// OpenGL drivers that rasterize on the processor. Through them every frame costs a texture upload, a
// filtered draw of the whole picture and a copy to the window; SDL's software renderer shows the
// same pixels with one copy.
constexpr std::array<std::string_view, 4> kProcessorGlDrivers{"llvmpipe", "softpipe", "swrast", "software rasterizer"};

SdlWindowPtr CreateWindow(const GameWindowOptions& options) {
    return SdlWindowPtr(SDL_CreateWindow(options.strCaption.c_str(), 0, 0, kGameWidth,
                                         kGameHeight, kWindowFlags));
}

SdlRendererPtr CreateRenderer(SDL_Window* window, uint32_t kind) {
    return SdlRendererPtr(SDL_CreateRenderer(window, -1, kind | SDL_RENDERER_TARGETTEXTURE));
}

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "?";
}

// The OpenGL driver behind an OpenGL renderer (its context is current once made), or nothing.
std::string GlDriverName(SDL_Renderer* renderer) {
    return RendererName(renderer).starts_with("opengl") ? CurrentGlDriverName() : std::string();
}

bool RasterizesOnTheProcessor(const std::string& glDriver) {
    return std::any_of(kProcessorGlDrivers.begin(), kProcessorGlDrivers.end(),
                       [&](std::string_view name) { return ContainsNoCase(glDriver, name); });
}

void ReportProcessorGl(const std::string& glDriver) {
    diag::Report(Severity::Progress,
                 fmt::format("video: OpenGL draws on the processor ({}): the software renderer draws", glDriver));
}

// Prefers the graphics hardware; where OpenGL itself draws on the processor, or there is no
// hardware renderer, the software renderer. A renderer named in SDL_RENDER_DRIVER is taken as it is.
// The child process that the window system asked tells the driver before any is loaded here; without
// its answer the renderer tells it, and the window is made again for the software renderer, though
// the driver then stays loaded.
bool CreateWindowAndRenderer(SdlWindowSystem& system, const GameWindowOptions& options, SdlWindowPtr& window,
                             SdlRendererPtr& renderer) {
    window = CreateWindow(options);
    if (!window) return false;
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool choose = chosen == nullptr || *chosen == '\0';
    const std::optional<std::string> probed = system.OpenGlDriver();
    if (probed && RasterizesOnTheProcessor(*probed)) {
        ReportProcessorGl(*probed);
    } else {
        renderer = CreateRenderer(window.get(), SDL_RENDERER_ACCELERATED);
    }
    if (renderer && choose && !probed) {
        const std::string glDriver = GlDriverName(renderer.get());
        if (!RasterizesOnTheProcessor(glDriver)) return true;
        ReportProcessorGl(glDriver);
        renderer.reset();
        window.reset();
        window = CreateWindow(options);
        if (!window) return false;
    }
    if (!renderer) renderer = CreateRenderer(window.get(), SDL_RENDERER_SOFTWARE);
    return renderer != nullptr;
}

}  // namespace

std::unique_ptr<SdlGameWindow> SdlGameWindow::Create(SdlWindowSystem& system,
                                                     const GameWindowOptions& options) {
    SdlWindowPtr window;
    SdlRendererPtr renderer;
    if (!CreateWindowAndRenderer(system, options, window, renderer)) {
        if (!window) {
            diag::Warn("video: cannot open the game window: {}", SDL_GetError());
        } else {
            diag::Warn("video: no renderer for the game window: {}", SDL_GetError());
        }
        return nullptr;
    }
    if (const SdlSurfacePtr icon = MakeIconSurface()) SDL_SetWindowIcon(window.get(), icon.get());
    diag::Report(Severity::Progress,
                 fmt::format("video: driver {}, renderer {}", SDL_GetCurrentVideoDriver(), RendererName(renderer.get())));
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
    m_system.Register(Id(), *this);
}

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
    if (m_ptrDevice->DisplayDepth() != 0) ApplyFullScreen();
}

void SdlGameWindow::ApplyFullScreen() {
    if (m_bFullScreen) CoverDisplay();
    if (SDL_SetWindowFullscreen(m_ptrWindow.get(), m_bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        diag::Warn("video: cannot switch {} full screen: {}", m_bFullScreen ? "to" : "from", SDL_GetError());
    }
    if (!m_bFullScreen) {
        SDL_SetWindowSize(m_ptrWindow.get(), kGameWidth, kGameHeight);
        SDL_SetWindowPosition(m_ptrWindow.get(), 0, 0);
    }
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
    SDL_SetWindowFullscreen(m_ptrWindow.get(), 0);
}

ViewportMapping SdlGameWindow::Mapping() const {
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(m_ptrWindow.get(), &width, &height);
    if (SDL_GetRendererOutputSize(m_ptrRenderer.get(), &drawableWidth, &drawableHeight) != 0) {
        drawableWidth = width;
        drawableHeight = height;
    }
    return ViewportMapping(width, height, drawableWidth, drawableHeight);
}

void SdlGameWindow::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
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
    if (IsFullScreenToggle(key)) {
        SetFullScreen(!m_bFullScreen);
        return;
    }
    if (const std::optional<int> code = ControlKeyCode(key)) Deliver(WindowEvent::KeyPress(*code));
}

void SdlGameWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Deliver(WindowEvent::Activate(true)); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Deliver(WindowEvent::Activate(false)); break;
        case SDL_WINDOWEVENT_CLOSE: Deliver(WindowEvent::Close()); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: m_ptrDevice->Repaint(); break;
        default: break;
    }
}

}  // namespace tovrik::platform
