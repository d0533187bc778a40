// What a window tells the code that owns it: mouse, keys, activation and closing.
//
// Positions are in the window's own pixels: game pixels (0..799, 0..599) for the game window,
// the dialog's pixels for a dialog window. Every call comes on the engine's one thread, from the
// event loop, one at a time.
#pragma once

namespace tovrik::platform {

enum class MouseButton { Left, Middle, Right, Other };

// Character codes of the keys that have no printed character.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
// Function keys lie above every 8-bit character.
inline constexpr int kKeyF2 = 0x102;
inline constexpr int kKeyF3 = 0x103;
inline constexpr int kKeyF5 = 0x105;

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}
    // Any button; button releases and double clicks are not reported.
    virtual void OnMouseDown(int /*x*/, int /*y*/, MouseButton /*button*/) {}
    // The character typed (8-bit text), or one of the kKey codes above.
    virtual void OnKeyPress(int /*charCode*/) {}
    // The window gained (true) or lost (false) the keyboard focus, that is the program became
    // the active application or went into the background.
    virtual void OnActivate(bool /*active*/) {}
    // The desktop asked to close the window (window manager, task bar).
    virtual void OnClose() {}
};

// One event as the event loop delivers it; also what tests and the headless driver post.
struct WindowEvent {
    enum class Kind { MouseMove, MouseDown, KeyPress, Activate, Close };
    Kind kind = Kind::MouseMove;
    int nX = 0;
    int nY = 0;
    MouseButton button = MouseButton::Left;
    int nCharCode = 0;
    bool bActive = false;

    static WindowEvent MouseMove(int x, int y) { return {Kind::MouseMove, x, y}; }
    static WindowEvent MouseDown(int x, int y, MouseButton b = MouseButton::Left) {
        return {Kind::MouseDown, x, y, b};
    }
    static WindowEvent KeyPress(int code) { return {Kind::KeyPress, 0, 0, MouseButton::Left, code}; }
    static WindowEvent Activate(bool active) {
        return {Kind::Activate, 0, 0, MouseButton::Left, 0, active};
    }
    static WindowEvent Close() { return {Kind::Close}; }
};

}  // namespace tovrik::platform
