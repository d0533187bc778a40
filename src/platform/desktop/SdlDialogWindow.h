// A dialog window on the desktop: a borderless SDL window showing its canvas through the window
// surface. A colour-keyed one is an SDL shaped window whose shape is cut from the canvas at every
// Present; where the video driver has no shaped windows it is a plain window.
#pragma once

#include "platform/DialogWindow.h"
#include "platform/desktop/SdlEventTarget.h"
#include "platform/shared/SdlHandles.h"

#include <memory>

namespace tovrik::platform {

class SdlWindowSystem;

class SdlDialogWindow final : public DialogWindow, public SdlEventTarget {
public:
    static std::unique_ptr<SdlDialogWindow> Create(SdlWindowSystem& system,
                                                   const DialogWindowOptions& options);
    ~SdlDialogWindow() override;
    SdlDialogWindow(const SdlDialogWindow&) = delete;
    SdlDialogWindow& operator=(const SdlDialogWindow&) = delete;

    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    image::Bitmap& Canvas() override { return m_canvas; }
    const image::Bitmap& Canvas() const override { return m_canvas; }
    void Present() override;
    void Resize(int width, int height) override;
    void SetPosition(int x, int y) override;
    image::PixelPoint Position() const override;
    void Minimize() override;
    bool IsShaped() const override { return m_colorKey.has_value() && m_bShaped; }

    void HandleSdlEvent(const SDL_Event& event) override;

private:
    SdlDialogWindow(SdlWindowSystem& system, SdlWindowPtr window, const DialogWindowOptions& options,
                    bool shaped);
    bool ApplyShape();
    image::PixelPoint CentredPosition() const;

    SdlWindowSystem& m_system;
    SdlWindowPtr m_ptrWindow;
    image::Bitmap m_canvas;
    std::optional<image::Rgb> m_colorKey;
    bool m_bShaped;
    // SDL keeps a shaped window off screen until its first shape, then moves it to the place it
    // was created with; a place set before then is kept here and applied after the first shape.
    bool m_bHasShape = false;
    std::optional<image::PixelPoint> m_pendingPosition;
};

}  // namespace tovrik::platform
