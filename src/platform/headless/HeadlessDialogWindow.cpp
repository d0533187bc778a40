/*
 * Keeps a dialog window entirely in memory. Its canvas is never smaller than 1 x 1, the presented
 * picture starts empty, and the window signs out of its system when destroyed.
 */
#include "platform/headless/HeadlessDialogWindow.h"

#include "platform/headless/HeadlessWindowSystem.h"

#include <algorithm>

namespace tovrik::platform {

using image::Bitmap;
using image::PixelPoint;

HeadlessDialogWindow::HeadlessDialogWindow(HeadlessWindowSystem& system,
                                           const DialogWindowOptions& options)
    : m_system(system),
      m_canvas(std::max(options.nWidth, 1), std::max(options.nHeight, 1)),
      m_presented(0, 0),
      m_position(options.position.value_or(PixelPoint{})),
      m_bColorKeyed(options.colorKey.has_value()) {}

// Signing out drops the events still posted to this window.
HeadlessDialogWindow::~HeadlessDialogWindow() { m_system.Unregister(*this); }

void HeadlessDialogWindow::Resize(int width, int height) {
    // Replacing the canvas discards its pixels, and sizes of 0 or less become 1. For example,
    // Resize(0, 300) gives a 1 x 300 canvas.
    m_canvas = Bitmap(std::max(width, 1), std::max(height, 1));
}

}  // namespace tovrik::platform
