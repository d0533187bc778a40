/*
 * Builds and runs a dialog window on the desktop. Create tries an SDL shaped window when the
 * options give a colour key, falls back to a plain borderless window, and passes it to the
 * constructor, which registers it with the window system under its SDL id so that events reach
 * HandleSdlEvent. Drawing goes into the canvas bitmap, and Present copies that bitmap to the
 * window surface; for a shaped window it first cuts the shape from the canvas. For a shaped
 * window, a position set before its first shape is held back and applied once ApplyShape succeeds.
 */
#include "platform/desktop/SdlDialogWindow.h"

#include "core/Diagnostics.h"
#include "platform/desktop/SdlInputTranslation.h"
#include "platform/desktop/SdlWindowSystem.h"
#include "platform/shared/SdlBitmapSurface.h"

#include <SDL_shape.h>

namespace tovrik::platform {

using image::Bitmap;
using image::PixelPoint;

namespace {

// Every window starts hidden, so Show decides when it appears; it is kept off the task bar unless
// the options ask for an entry.
Uint32 WindowFlags(const DialogWindowOptions& options) {
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (!options.bInTaskBar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

}  // namespace

std::unique_ptr<SdlDialogWindow> SdlDialogWindow::Create(SdlWindowSystem& system,
                                                         const DialogWindowOptions& options) {
    // Sizes below 1 are raised to 1, so a width of 0 gives a 1-pixel-wide window; the constructor
    // clamps the canvas the same way, which keeps the canvas and the window the same size.
    const int width = std::max(options.nWidth, 1), height = std::max(options.nHeight, 1);
    const int x = options.position ? options.position->nX : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.position ? options.position->nY : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SdlWindowPtr window;
    bool shaped = false;
    // A shaped window is tried only when there is a colour key; if SDL refuses one, the report is
    // made and the plain window below is created instead.
    if (options.colorKey) {
        window.reset(SDL_CreateShapedWindow(options.strCaption.c_str(), x, y, width, height,
                                            WindowFlags(options)));
        shaped = window != nullptr;
        if (!shaped) {
            diag::Report(Severity::Progress,
                         fmt::format("video: the {} driver cannot shape windows; \"{}\" is a plain window",
                                     SDL_GetCurrentVideoDriver(), options.strCaption));
        }
    }
    if (!window) {
        window.reset(SDL_CreateWindow(options.strCaption.c_str(), x, y, width, height, WindowFlags(options)));
    }
    if (!window) {
        diag::Warn("video: cannot open the window \"{}\": {}", options.strCaption, SDL_GetError());
        return nullptr;
    }
    // Only windows shown in the task bar get the icon; if there is no icon surface, the window
    // keeps no icon and nothing is reported.
    if (options.bInTaskBar) {
        if (const SdlSurfacePtr icon = MakeIconSurface()) SDL_SetWindowIcon(window.get(), icon.get());
    }
    return std::unique_ptr<SdlDialogWindow>(new SdlDialogWindow(system, std::move(window), options, shaped));
}

SdlDialogWindow::SdlDialogWindow(SdlWindowSystem& system, SdlWindowPtr window,
                                 const DialogWindowOptions& options, bool shaped)
    : m_system(system),
      m_ptrWindow(std::move(window)),
      m_canvas(std::max(options.nWidth, 1), std::max(options.nHeight, 1)),
      m_colorKey(options.colorKey),
      m_bShaped(shaped) {
    // Only a shaped window that was given an explicit place needs to remember it; without one,
    // ApplyShape centres the window after its first shape.
    if (shaped && options.position) m_pendingPosition = options.position;
    m_system.Register(SDL_GetWindowID(m_ptrWindow.get()), *this);
}

SdlDialogWindow::~SdlDialogWindow() { m_system.Unregister(SDL_GetWindowID(m_ptrWindow.get()), *this); }

// Present runs after showing, so the picture appears at once; for a shaped window it also sets the
// first shape and, with it, the position.
void SdlDialogWindow::Show() {
    SDL_ShowWindow(m_ptrWindow.get());
    SDL_RaiseWindow(m_ptrWindow.get());
    Present();
}

void SdlDialogWindow::Hide() { SDL_HideWindow(m_ptrWindow.get()); }

bool SdlDialogWindow::IsShown() const {
    return (SDL_GetWindowFlags(m_ptrWindow.get()) & SDL_WINDOW_SHOWN) != 0;
}

// Called only while m_bShaped is set, which Create allows only with a colour key, so m_colorKey
// holds a value here; canvas pixels of the key colour become transparent.
bool SdlDialogWindow::ApplyShape() {
    const SdlSurfacePtr view = SurfaceViewOf(m_canvas);
    SDL_WindowShapeMode mode{};
    mode.mode = ShapeModeColorKey;
    mode.parameters.colorKey = SDL_Color{m_colorKey->nRed, m_colorKey->nGreen, m_colorKey->nBlue, 255};
    if (!view || SDL_SetWindowShape(m_ptrWindow.get(), view.get(), &mode) != 0) {
        diag::Warn("video: cannot shape the window: {}", SDL_GetError());
        return false;
    }
    if (!m_bHasShape) {
        m_bHasShape = true;
        // SDL leaves a shaped window asked to stand "where the desktop places it" off screen: it is
        // centred here, at the size it has by now.
        const PixelPoint place = m_pendingPosition.value_or(CentredPosition());
        SDL_SetWindowPosition(m_ptrWindow.get(), place.nX, place.nY);
        m_pendingPosition.reset();
    }
    return true;
}

PixelPoint SdlDialogWindow::CentredPosition() const {
    SDL_Rect desktop{0, 0, 0, 0};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_ptrWindow.get()));
    // If the usable area of the display cannot be read, the window goes to 0,0. For example,
    // usable bounds of 0,0,1920,1040 and a 400x300 canvas give 760,370.
    if (SDL_GetDisplayUsableBounds(display, &desktop) != 0) return {0, 0};
    return {desktop.x + (desktop.w - m_canvas.Width()) / 2, desktop.y + (desktop.h - m_canvas.Height()) / 2};
}

void SdlDialogWindow::Present() {
    // A failed shape turns the window into a plain one for good: IsShaped then reports false, and
    // later Presents skip shaping.
    if (m_bShaped && !ApplyShape()) m_bShaped = false;
    SDL_Surface* screen = SDL_GetWindowSurface(m_ptrWindow.get());
    const SdlSurfacePtr view = SurfaceViewOf(m_canvas);
    if (screen == nullptr || !view || SDL_BlitSurface(view.get(), nullptr, screen, nullptr) != 0 ||
        SDL_UpdateWindowSurface(m_ptrWindow.get()) != 0) {
        diag::Warn("video: cannot show the window's picture: {}", SDL_GetError());
    }
}

void SdlDialogWindow::Resize(int width, int height) {
    // A new bitmap replaces the canvas, so earlier drawing is not kept; the caller has to draw
    // again and call Present.
    m_canvas = Bitmap(std::max(width, 1), std::max(height, 1));
    SDL_SetWindowSize(m_ptrWindow.get(), m_canvas.Width(), m_canvas.Height());
}

void SdlDialogWindow::SetPosition(int x, int y) {
    // Before the first shape SDL would move the window itself, so the place is stored and
    // ApplyShape applies it.
    if (m_bShaped && !m_bHasShape) {
        m_pendingPosition = PixelPoint{x, y};
        return;
    }
    SDL_SetWindowPosition(m_ptrWindow.get(), x, y);
}

PixelPoint SdlDialogWindow::Position() const {
    // A stored place is reported as the position, so callers see the place they asked for before
    // it is applied.
    if (m_pendingPosition) return *m_pendingPosition;
    PixelPoint p;
    SDL_GetWindowPosition(m_ptrWindow.get(), &p.nX, &p.nY);
    return p;
}

void SdlDialogWindow::Minimize() { SDL_MinimizeWindow(m_ptrWindow.get()); }

void SdlDialogWindow::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: Deliver(WindowEvent::MouseMove(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            Deliver(WindowEvent::MouseDown(event.button.x, event.button.y,
                                           TranslateMouseButton(event.button.button)));
            break;
        case SDL_KEYDOWN:
            // Key-down delivers only control keys; printable characters arrive through
            // SDL_TEXTINPUT.
            if (const std::optional<int> code = ControlKeyCode(event.key)) Deliver(WindowEvent::KeyPress(*code));
            break;
        case SDL_TEXTINPUT:
            // Each character is posted rather than delivered, so it goes out in a later round; the
            // window system drops any still queued if this window unregisters meanwhile.
            for (const int code : TextCharCodes(event.text.text)) {
                m_system.Post(*this, WindowEvent::KeyPress(code));
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Deliver(WindowEvent::Activate(true));
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Deliver(WindowEvent::Activate(false));
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE) Deliver(WindowEvent::Close());
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Present();
            break;
        default: break;
    }
}

}  // namespace tovrik::platform
