/*
 * Hands one window event to the listener call that matches its kind. With no listener set, every
 * event is dropped.
 */
#include "platform/Window.h"

namespace tovrik::platform {

void Window::Deliver(const WindowEvent& event) {
    if (m_ptrListener == nullptr) return;
    using Kind = WindowEvent::Kind;
    const bool isInput = event.kind == Kind::MouseMove || event.kind == Kind::MouseDown ||
                         event.kind == Kind::KeyPress;
    // While input is disabled, mouse moves, mouse presses and key presses are dropped here, but
    // activation and close events still reach the listener.
    if (isInput && !m_bInputEnabled) return;
    switch (event.kind) {
        case Kind::MouseMove: m_ptrListener->OnMouseMove(event.nX, event.nY); break;
        case Kind::MouseDown: m_ptrListener->OnMouseDown(event.nX, event.nY, event.button); break;
        case Kind::KeyPress: m_ptrListener->OnKeyPress(event.nCharCode); break;
        case Kind::Activate: m_ptrListener->OnActivate(event.bActive); break;
        case Kind::Close: m_ptrListener->OnClose(); break;
    }
}

}  // namespace tovrik::platform
