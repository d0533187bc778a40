// A dialog window of the headless backend: its canvas, place and visibility in memory. Present
// keeps a copy of the canvas as the picture last shown.
#pragma once

#include "platform/DialogWindow.h"

namespace tovrik::platform {

class HeadlessWindowSystem;

class HeadlessDialogWindow final : public DialogWindow {
public:
    HeadlessDialogWindow(HeadlessWindowSystem& system, const DialogWindowOptions& options);
    ~HeadlessDialogWindow() override;
    HeadlessDialogWindow(const HeadlessDialogWindow&) = delete;
    HeadlessDialogWindow& operator=(const HeadlessDialogWindow&) = delete;

    void Show() override { m_bShown = true; m_bMinimized = false; }
    void Hide() override { m_bShown = false; }
    bool IsShown() const override { return m_bShown; }
    image::Bitmap& Canvas() override { return m_canvas; }
    const image::Bitmap& Canvas() const override { return m_canvas; }
    void Present() override { m_presented = m_canvas; }
    void Resize(int width, int height) override;
    void SetPosition(int x, int y) override { m_position = {x, y}; }
    image::PixelPoint Position() const override { return m_position; }
    void Minimize() override { m_bMinimized = true; }
    // Without a desktop there is nobody to see through it; the key is kept as asked for.
    bool IsShaped() const override { return m_bColorKeyed; }

    const image::Bitmap& Presented() const { return m_presented; }
    bool IsMinimized() const { return m_bMinimized; }

private:
    HeadlessWindowSystem& m_system;
    image::Bitmap m_canvas;
    image::Bitmap m_presented;
    image::PixelPoint m_position;
    bool m_bColorKeyed;
    bool m_bShown = false;
    bool m_bMinimized = false;
};

}  // namespace tovrik::platform
