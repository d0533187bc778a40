// The launch windows' small widget kit: a borderless window with its own canvas, drawn by us.
//
// A form holds picture buttons (the control array Picture1: odd indices the normal images, the next
// even index the highlighted twin), labels (some of them links), option buttons in framed groups
// and a rounded bar. It draws them in that order, then the bevel border on top, and shows the
// result in its platform window. Pointer moves run the hover rule; a press of either image of a
// pair runs the action the pair was added with; the desktop's close goes to OnSystemClose. The
// title-bar pairs (minimize, beep, close) are the form's own: only what close does is the window's.
//
// Without a desktop window (none could be made) a form keeps its state and picture all the same,
// so the launch goes on and the headless driver can look at it.
#pragma once

#include "platform/DialogWindow.h"
#include "platform/TextRenderer.h"
#include "platform/WindowListener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovrik::dialogs {

using image::kTransparentColour;
using image::PixelPoint;
using image::PixelRect;
using image::Rgb;
using platform::FontSpec;

inline constexpr Rgb kDialogBackground{255, 192, 128};
inline constexpr Rgb kDialogText{0, 0, 128};
// The launch windows' fonts: a window's heading; the small bold text of frame captions, links and hints;
// the large choices of the age-group and safe mode dialogs.
inline const FontSpec kHeadingFont{"Arial", 20.25, true};
inline const FontSpec kCaptionFont{"Arial", 9, true};
inline const FontSpec kLargeChoiceFont{"Arial", 24};

// What pressing a picture button does.
using ButtonAction = std::function<void()>;

struct PictureButton {
    int nIndex = 0;
    PixelPoint place;
    std::shared_ptr<image::Bitmap> image;
    bool bVisible = true;
    // The pair's action, on the normal image and its highlight alike; none does nothing.
    ButtonAction action;
    PixelRect Bounds() const;
};

struct Label {
    std::string strName;
    // Lines are separated by CR LF; a line wider than the label is wrapped at spaces.
    std::string strText;
    PixelRect rect;
    FontSpec font;
    bool bCentered = false;
    // A link: underlined and in italics while the pointer is over it.
    bool bLink = false;
    bool bHovered = false;
};

struct OptionFrame {
    std::string strName;
    std::string strCaption;
    PixelRect rect;
    FontSpec font;
};

// An option button chooses itself and clears the others of its frame.
struct OptionButton {
    std::string strName;
    std::string strCaption;
    std::string strFrame;
    PixelPoint place;
    FontSpec font;
    bool bChosen = false;
};

// A rectangle with rounded corners, filled, with an edge of its own colour.
struct RoundedBar {
    std::string strName;
    PixelRect rect;
    Rgb fill;
    Rgb edge;
};

// The options of a window with a caption and a size, placed where the desktop places new windows.
platform::DialogWindowOptions WindowOfSize(const std::string& caption, int width, int height);

class DialogForm : public platform::WindowListener {
public:
    DialogForm(std::string name, platform::DialogWindowOptions options);
    ~DialogForm() override;
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;

    const std::string& Name() const { return m_strName; }
    int Width() const { return m_picture.Width(); }
    int Height() const { return m_picture.Height(); }

    // Showing raises the window above the launch's other windows.
    virtual void Show();
    virtual void Hide();
    bool IsShown() const { return m_bShown; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_bEnabled; }
    void Minimize();
    void PlaceAt(int x, int y);
    PixelPoint Position() const;
    // The moment it was last shown, to tell the topmost of the launch's windows.
    uint64_t ShownOrder() const { return m_nShownOrder; }

    // Draws every control and the border and shows the picture.
    void Redraw();
    // A new size gives a new picture (and window) of that size.
    void Resize(int width, int height);
    const image::Bitmap& Picture() const { return m_picture; }
    platform::DialogWindow* Window() { return m_ptrWindow.get(); }

    // The mouse-button-down handler of the picture button of that index: its pair's action. An index
    // without a picture does nothing.
    void PressButton(int index);
    // The hover rule: p odd (-1 counts) shows every normal image and, for p above 0, picture p's
    // highlight instead; p even (the pointer is on a highlight) changes nothing.
    void ShowHoverImage(int p);
    // The pointer moves onto picture button index, or (-1) onto the background.
    void PointerOver(int index);
    // The desktop closes the window (task bar, window manager).
    virtual void OnSystemClose() {}

    // Controls, for the windows and the launch's tests and driver.
    std::vector<PictureButton>& Pictures() { return m_colPictures; }
    const std::vector<PictureButton>& Pictures() const { return m_colPictures; }
    const std::vector<Label>& Labels() const { return m_colLabels; }
    const std::vector<OptionButton>& Options() const { return m_colOptions; }
    PictureButton* FindPicture(int index);
    Label* FindLabel(const std::string& name);
    OptionButton* FindOption(const std::string& name);
    bool IsChosen(const std::string& option) const;
    // Chooses the option and clears the others of its frame; false when there is none of that name.
    bool Choose(const std::string& option);

    // WindowListener: the desktop's events in the window's pixels.
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, platform::MouseButton button) override;
    void OnClose() override { OnSystemClose(); }

protected:
    // The Load of a window with title buttons: they go to the top right, each highlight one pixel
    // right of and below its normal image, no button is lit, and the bevel border is drawn.
    void LoadCommon();
    void LoadBorders() { m_bBorders = true; }

    // A normal and highlighted pair at indices (odd, odd + 1), both at the place, pressed as action.
    void AddButton(int index, const std::string& picture, PixelPoint place, int width, int height,
                   const std::string& caption, ButtonAction action);
    // The three title-bar pairs from index on: minimize, the system beep and close, which runs the
    // given action (pictures named with the prefix first, for windows of another background).
    void AddTitleButtons(int index, ButtonAction close, const std::string& prefix = "");
    Label& AddLabel(Label label);
    void AddFrame(OptionFrame frame) { m_colFrames.push_back(std::move(frame)); }
    void AddOption(OptionButton option) { m_colOptions.push_back(std::move(option)); }
    RoundedBar& AddBar(RoundedBar bar);
    RoundedBar* FindBar(const std::string& name);
    // A link label was clicked.
    virtual void OnLinkClicked(const Label& /*label*/) {}
    // What a form draws of its own, over its controls and under the border.
    virtual void DrawContent(image::Bitmap& /*picture*/) {}
    void SetBackground(Rgb colour) { m_background = colour; }
    void SetTextColour(Rgb colour) { m_textColour = colour; }

private:
    enum class HitKind { Background, Picture, Label, Option, Frame };
    struct Hit {
        HitKind kind = HitKind::Background;
        int nIndex = 0;
    };
    Hit HitTest(int x, int y) const;
    void PlaceTitleButtons();
    void OffsetHighlightImages();
    void HoverLabel(std::optional<size_t> label);
    void DrawLabel(const Label& label);
    void DrawFrame(const OptionFrame& frame);
    void DrawOption(const OptionButton& option);
    void DrawBar(const RoundedBar& bar);
    void DrawBorders();
    PixelRect OptionBounds(const OptionButton& option) const;

    std::string m_strName;
    std::unique_ptr<platform::DialogWindow> m_ptrWindow;
    image::Bitmap m_picture;
    PixelPoint m_place;
    bool m_bShown = false;
    bool m_bEnabled = true;
    bool m_bBorders = false;
    Rgb m_background = kDialogBackground;
    Rgb m_textColour = kDialogText;
    uint64_t m_nShownOrder = 0;
    // The minimize pair's index; beep and close follow it. 0 for a window without title buttons.
    int m_nTitleButtons = 0;
    std::vector<PictureButton> m_colPictures;
    std::vector<Label> m_colLabels;
    std::vector<OptionFrame> m_colFrames;
    std::vector<OptionButton> m_colOptions;
    std::vector<RoundedBar> m_colBars;
};

}  // namespace tovrik::dialogs
