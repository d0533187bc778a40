// What every window of the program has: a listener, visibility, and input that can be switched
// off (a disabled window ignores mouse and keys but still reports activation and closing).
//
// The listener is not owned; the window holds it until SetListener(nullptr) or the window's end.
// A window must be destroyed before the window system that made it.
#pragma once

#include "platform/WindowListener.h"

namespace tovrik::platform {

class Window {
public:
    virtual ~Window() = default;

    void SetListener(WindowListener* listener) { m_ptrListener = listener; }
    WindowListener* Listener() const { return m_ptrListener; }
    void SetInputEnabled(bool enabled) { m_bInputEnabled = enabled; }
    bool IsInputEnabled() const { return m_bInputEnabled; }

    // Width and height of the client area in the window's own pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;

    // Hands an event, already in the window's own pixels, to the listener (when input is enabled
    // for mouse and keys). The event loops call this; so can tests.
    void Deliver(const WindowEvent& event);

private:
    WindowListener* m_ptrListener = nullptr;
    bool m_bInputEnabled = true;
};

}  // namespace tovrik::platform
