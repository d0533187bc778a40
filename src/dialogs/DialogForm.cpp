/*
 * A dialog whose whole picture is painted in software into a bitmap, then copied to a platform
 * window. Option frames, option buttons, rounded bars, labels and picture buttons live in vectors,
 * and Redraw paints them in that order, then DrawContent and the borders, then presents. Picture
 * buttons come in pairs: ShowHoverImage treats an odd index as the normal image and the next even
 * index as its highlight. Window mouse events go through HitTest to hover, press, link or choose
 * handling. Without a platform or window, the form still keeps its state and draws into its
 * bitmap.
 */
#include "dialogs/DialogForm.h"

#include "core/Diagnostics.h"
#include "core/StringFunctions.h"
#include "dialogs/DialogPictures.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace tovrik::dialogs {
namespace {

using image::Bitmap;

constexpr Rgb kBorderLight{192, 192, 192};
constexpr Rgb kBorderLightInner{224, 224, 224};
constexpr Rgb kBorderDark{64, 64, 64};
constexpr Rgb kBorderDarkInner{128, 128, 128};
constexpr Rgb kFrameShadow{128, 128, 128};
constexpr Rgb kFrameLight{255, 255, 255};
constexpr int kOptionDot = 16;

// Shared by every form: each Show takes the next number, so m_nShownOrder rises in the order forms
// were shown.
uint64_t g_nShowCounter = 0;

// Null without a platform; the drawing routines then skip text, and sizes fall back.
platform::TextRenderer* Text() {
    return platform::HasCurrentPlatform() ? platform::CurrentPlatform().text.get() : nullptr;
}

// A line from (x1, y1) to (x2, y2), horizontal or vertical, without its end point.
void DrawLine(Bitmap& picture, int x1, int y1, int x2, int y2, Rgb colour) {
    if (y1 == y2) {
        // Fill's rectangle excludes its right and bottom edges, so (0,3) to (10,3) colours x 0 to
        // 9 on row 3. A vertical line uses x1 only.
        picture.Fill(PixelRect{std::min(x1, x2), y1, std::max(x1, x2), y1 + 1}, colour);
    } else {
        picture.Fill(PixelRect{x1, std::min(y1, y2), x1 + 1, std::max(y1, y2)}, colour);
    }
}

// Whether (x, y) lies in a w x h rectangle whose corners are rounded with radius r.
bool InRoundedRect(int x, int y, int w, int h, int r) {
    // Clamps the point to the nearest corner-circle centre; along the straight sides the clamp
    // leaves it unchanged, so dx or dy is 0. For w 20, h 10, r 4, point (0,0) gives 32 > 16,
    // outside, and (2,2) gives 8, inside.
    const int cx = x < r ? r : x >= w - r ? w - r - 1 : x;
    const int cy = y < r ? r : y >= h - r ? h - r - 1 : y;
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// The text's lines: split at CR LF, then wrapped at spaces to fit the width (0: never wrapped).
std::vector<std::string> LayoutLines(platform::TextRenderer& text, const FontSpec& font, const std::string& value,
                                     int width) {
    std::vector<std::string> lines;
    // Empty pieces are dropped, so blank lines between paragraphs vanish, and empty text gives no
    // lines.
    for (const std::string& paragraph : SplitNonEmpty(value, "\r\n")) {
        std::string line;
        for (const std::string& word : SplitNonEmpty(paragraph, " ")) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word wider than the width still goes on a line of its own, unbroken, because an
            // empty line always takes the next word.
            if (!line.empty() && width > 0 && text.Measure(font, longer).nWidth > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // A paragraph of only spaces still adds one empty line.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

platform::DialogWindowOptions WindowOfSize(const std::string& caption, int width, int height) {
    platform::DialogWindowOptions options;
    options.strCaption = caption;
    options.nWidth = width;
    options.nHeight = height;
    return options;
}

PixelRect PictureButton::Bounds() const {
    return image ? PixelRect::FromSize(place.nX, place.nY, image->Width(), image->Height()) : PixelRect{};
}

DialogForm::DialogForm(std::string name, platform::DialogWindowOptions options)
    : m_strName(std::move(name)), m_picture(options.nWidth, options.nHeight) {
    // An explicit position wins; otherwise it is read back from the created window.
    if (options.position) m_place = *options.position;
    if (platform::HasCurrentPlatform()) {
        m_ptrWindow = platform::CurrentPlatform().windows->CreateDialogWindow(options);
    }
    if (m_ptrWindow) {
        m_ptrWindow->SetListener(this);
        if (!options.position) m_place = m_ptrWindow->Position();
    } else {
        // Only warns: the rest of the form works without a window.
        diag::Warn("{}: no window on the desktop; the launch goes on without it", m_strName);
    }
}

DialogForm::~DialogForm() {
    // Detaches the listener so that the window cannot call back into a destroyed form.
    if (m_ptrWindow) m_ptrWindow->SetListener(nullptr);
}

void DialogForm::Show() {
    m_bShown = true;
    // m_bShown is set first so that Redraw already presents the fresh picture before the window
    // appears.
    m_nShownOrder = ++g_nShowCounter;
    Redraw();
    if (m_ptrWindow) m_ptrWindow->Show();
}

void DialogForm::Hide() {
    m_bShown = false;
    if (m_ptrWindow) m_ptrWindow->Hide();
}

void DialogForm::SetEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (m_ptrWindow) m_ptrWindow->SetInputEnabled(enabled);
}

void DialogForm::Minimize() {
    if (m_ptrWindow) m_ptrWindow->Minimize();
}

void DialogForm::PlaceAt(int x, int y) {
    m_place = {x, y};
    if (m_ptrWindow) m_ptrWindow->SetPosition(x, y);
}

PixelPoint DialogForm::Position() const { return m_ptrWindow ? m_ptrWindow->Position() : m_place; }

PictureButton* DialogForm::FindPicture(int index) {
    // The first match wins, so a later picture with the same index cannot be found.
    const auto found = std::ranges::find(m_colPictures, index, &PictureButton::nIndex);
    return found == m_colPictures.end() ? nullptr : &*found;
}

Label* DialogForm::FindLabel(const std::string& name) {
    const auto found = std::ranges::find(m_colLabels, name, &Label::strName);
    return found == m_colLabels.end() ? nullptr : &*found;
}

OptionButton* DialogForm::FindOption(const std::string& name) {
    const auto found = std::ranges::find(m_colOptions, name, &OptionButton::strName);
    return found == m_colOptions.end() ? nullptr : &*found;
}

RoundedBar* DialogForm::FindBar(const std::string& name) {
    const auto found = std::ranges::find(m_colBars, name, &RoundedBar::strName);
    return found == m_colBars.end() ? nullptr : &*found;
}

bool DialogForm::IsChosen(const std::string& option) const {
    const auto found = std::ranges::find(m_colOptions, option, &OptionButton::strName);
    return found != m_colOptions.end() && found->bChosen;
}

bool DialogForm::Choose(const std::string& option) {
    OptionButton* chosen = FindOption(option);
    if (chosen == nullptr) return false;
    for (OptionButton& other : m_colOptions) {
        // Options with the same strFrame form one group, and clearing the whole group, the chosen
        // one included, leaves exactly one chosen.
        if (other.strFrame == chosen->strFrame) other.bChosen = false;
    }
    chosen->bChosen = true;
    if (m_bShown) Redraw();
    return true;
}

Label& DialogForm::AddLabel(Label label) {
    m_colLabels.push_back(std::move(label));
    // The reference stays valid only until the next AddLabel, since push_back may reallocate the
    // vector.
    return m_colLabels.back();
}

RoundedBar& DialogForm::AddBar(RoundedBar bar) {
    m_colBars.push_back(std::move(bar));
    return m_colBars.back();
}

void DialogForm::AddButton(int index, const std::string& picture, PixelPoint place, int width, int height,
                           const std::string& caption, ButtonAction action) {
    // The normal image takes index and the highlight index + 1, both visible until ShowHoverImage
    // sorts them; the first gets a copy of the action, so the second can take the original.
    m_colPictures.push_back({index, place, LoadButtonPicture(picture, false, width, height, caption), true, action});
    m_colPictures.push_back(
        {index + 1, place, LoadButtonPicture(picture, true, width, height, caption), true, std::move(action)});
}

void DialogForm::AddTitleButtons(int index, ButtonAction close, const std::string& prefix) {
    // The base index is stored for PlaceTitleButtons; 0 means no title buttons, so a base of 0 is
    // never placed.
    m_nTitleButtons = index;
    const auto add = [&](int offset, const char* name, ButtonAction action) {
        // The place stays empty here; PlaceTitleButtons sets it when LoadCommon runs.
        AddButton(index + offset, prefix + name, {}, kTitleButtonSide, kTitleButtonSide, "", std::move(action));
    };
    // Offsets 0, 2 and 4 leave room for each button's highlight at the next index.
    add(0, "minimize", [this] { Minimize(); });
    add(2, "beep", [] { platform::CurrentPlatform().media->Beep(); });
    add(4, "close", std::move(close));
}

void DialogForm::PressButton(int index) {
    const PictureButton* picture = FindPicture(index);
    // Both images of a pair carry the action, so a press works whether the normal image or the
    // highlight is on top.
    if (picture == nullptr || !picture->action) return;
    // A copy: the action may change this form's pictures while it runs.
    const ButtonAction action = picture->action;
    action();
}

void DialogForm::LoadCommon() {
    // Title buttons are placed before the highlights are offset, so the highlights follow their
    // final places. ShowHoverImage(-1) then resets visibility to the normal images.
    PlaceTitleButtons();
    OffsetHighlightImages();
    ShowHoverImage(-1);
    LoadBorders();
}

void DialogForm::PlaceTitleButtons() {
    if (m_nTitleButtons == 0) return;
    const int width = Width();
    // The places are for the normal images; a width of 400 gives lefts 295, 327 and 359, all at y
    // 9.
    for (const auto& [offset, left] : {std::pair{0, width - 105}, {2, width - 73}, {4, width - 41}}) {
        if (PictureButton* picture = FindPicture(m_nTitleButtons + offset)) picture->place = {left, 9};
    }
}

void DialogForm::OffsetHighlightImages() {
    for (PictureButton& lit : m_colPictures) {
        // Only even indices are highlights: highlight 6 goes one pixel right and down from normal
        // image 5.
        if (lit.nIndex % 2 != 0) continue;
        if (const PictureButton* normal = FindPicture(lit.nIndex - 1)) {
            lit.place = {normal->place.nX + 1, normal->place.nY + 1};
        }
    }
}

void DialogForm::ShowHoverImage(int p) {
    // -1 counts as odd; an even p is a highlight under the pointer, which stays.
    if (p % 2 == 0) return;
    // Resets every pair to its normal image: odd indices visible, even ones hidden.
    for (PictureButton& picture : m_colPictures) picture.bVisible = picture.nIndex % 2 != 0;
    if (p > 0) {
        // For an odd p the pair swaps: normal image p hides and highlight p + 1 shows.
        if (PictureButton* normal = FindPicture(p)) normal->bVisible = false;
        if (PictureButton* lit = FindPicture(p + 1)) lit->bVisible = true;
    }
    if (m_bShown) Redraw();
}

void DialogForm::Resize(int width, int height) {
    // The new bitmap is blank until the next Redraw; nothing is redrawn here.
    m_picture = Bitmap(width, height);
    if (m_ptrWindow) m_ptrWindow->Resize(width, height);
}

PixelRect DialogForm::OptionBounds(const OptionButton& option) const {
    platform::TextRenderer* text = Text();
    // Without a renderer the caption counts as 0 wide and 20 high, giving bounds of 24 by 20.
    const platform::TextSize size = text ? text->Measure(option.font, option.strCaption) : platform::TextSize{0, 20};
    return PixelRect::FromSize(option.place.nX, option.place.nY, kOptionDot + 8 + size.nWidth,
                               std::max(size.nHeight, kOptionDot));
}

DialogForm::Hit DialogForm::HitTest(int x, int y) const {
    // The last drawn lies on top: pictures above labels above options above frames.
    for (auto it = m_colPictures.rbegin(); it != m_colPictures.rend(); ++it) {
        if (it->bVisible && it->Bounds().Contains(x, y)) return {HitKind::Picture, it->nIndex};
    }
    for (size_t i = 0; i < m_colLabels.size(); ++i) {
        // Every label is hit, links or not; the callers check bLink.
        if (m_colLabels[i].rect.Contains(x, y)) return {HitKind::Label, static_cast<int>(i)};
    }
    for (size_t i = 0; i < m_colOptions.size(); ++i) {
        if (OptionBounds(m_colOptions[i]).Contains(x, y)) return {HitKind::Option, static_cast<int>(i)};
    }
    for (size_t i = 0; i < m_colFrames.size(); ++i) {
        if (m_colFrames[i].rect.Contains(x, y)) return {HitKind::Frame, static_cast<int>(i)};
    }
    return {};
}

void DialogForm::HoverLabel(std::optional<size_t> label) {
    bool changed = false;
    for (size_t i = 0; i < m_colLabels.size(); ++i) {
        Label& each = m_colLabels[i];
        // nullopt matches no label and so clears every hover.
        const bool hovered = each.bLink && label == i;
        changed |= each.bHovered != hovered;
        each.bHovered = hovered;
    }
    // Redraws only on a change, not on every mouse move.
    if (changed && m_bShown) Redraw();
}

void DialogForm::OnMouseMove(int x, int y) {
    const Hit hit = HitTest(x, y);
    switch (hit.kind) {
        // The background alone clears label hover and resets every picture pair; other hits leave
        // the label hover as it was.
        case HitKind::Background: PointerOver(-1); break;
        case HitKind::Picture: ShowHoverImage(hit.nIndex); break;
        case HitKind::Label:
            if (m_colLabels[hit.nIndex].bLink) HoverLabel(static_cast<size_t>(hit.nIndex));
            break;
        case HitKind::Option:
        case HitKind::Frame: break;
    }
}

void DialogForm::PointerOver(int index) {
    if (index < 0) HoverLabel(std::nullopt);
    ShowHoverImage(index);
}

void DialogForm::OnMouseDown(int x, int y, platform::MouseButton /*button*/) {
    const Hit hit = HitTest(x, y);
    switch (hit.kind) {
        // A press on either image of a pair runs the same action.
        case HitKind::Picture: PressButton(hit.nIndex); break;
        case HitKind::Label:
            if (m_colLabels[hit.nIndex].bLink) OnLinkClicked(m_colLabels[hit.nIndex]);
            break;
        // Goes by name, so among options sharing a name the first is chosen.
        case HitKind::Option: Choose(m_colOptions[hit.nIndex].strName); break;
        case HitKind::Background:
        case HitKind::Frame: break;
    }
}

void DialogForm::DrawLabel(const Label& label) {
    platform::TextRenderer* text = Text();
    if (text == nullptr) return;
    FontSpec font = label.font;
    // A hovered link is drawn underlined and in italics.
    font.bUnderline |= label.bHovered;
    font.bItalic |= label.bHovered;
    int y = label.rect.nTop;
    // Wrapped to the label's width; each line moves down by its measured height, with no clipping
    // at the rectangle's bottom.
    for (const std::string& line : LayoutLines(*text, font, label.strText, label.rect.Width())) {
        const platform::TextSize size = text->Measure(font, line);
        // Centred in the rectangle: a 40-pixel line in a 100-pixel label starts 30 pixels in.
        const int x = label.bCentered ? label.rect.nLeft + (label.rect.Width() - size.nWidth) / 2 : label.rect.nLeft;
        text->Draw(m_picture, x, y, font, line, m_textColour);
        y += size.nHeight;
    }
}

void DialogForm::DrawFrame(const OptionFrame& frame) {
    // An etched line around the group, broken at the top-left by the caption.
    const PixelRect r = frame.rect;
    platform::TextRenderer* text = Text();
    const platform::TextSize caption = text ? text->Measure(frame.font, frame.strCaption) : platform::TextSize{};
    // The top line runs through the middle of the caption's height.
    const int lineY = r.nTop + caption.nHeight / 2;
    // A grey pass, then a white pass one pixel right and down, gives the etched look.
    for (const auto& [colour, shift] : {std::pair{kFrameShadow, 0}, {kFrameLight, 1}}) {
        DrawLine(m_picture, r.nLeft + shift, lineY + shift, r.nRight - 1, lineY + shift, colour);
        DrawLine(m_picture, r.nLeft + shift, r.nBottom - 2 + shift, r.nRight - 1 + shift, r.nBottom - 2 + shift, colour);
        DrawLine(m_picture, r.nLeft + shift, lineY + shift, r.nLeft + shift, r.nBottom - 2 + shift, colour);
        DrawLine(m_picture, r.nRight - 2 + shift, lineY + shift, r.nRight - 2 + shift, r.nBottom - 1, colour);
    }
    if (text != nullptr && !frame.strCaption.empty()) {
        // Background under the caption breaks the line, 3 pixels either side of the text, which
        // starts at +11.
        m_picture.Fill(PixelRect::FromSize(r.nLeft + 8, r.nTop, caption.nWidth + 6, caption.nHeight), kDialogBackground);
        text->Draw(m_picture, r.nLeft + 11, r.nTop, frame.font, frame.strCaption, kDialogText);
    }
}

void DialogForm::DrawOption(const OptionButton& option) {
    const PixelRect bounds = OptionBounds(option);
    // Centres the 16-pixel circle on the caption's height.
    const int top = bounds.nTop + (bounds.Height() - kOptionDot) / 2;
    // A sunken white circle, with a dark dot when chosen.
    for (int y = 0; y < kOptionDot; ++y) {
        for (int x = 0; x < kOptionDot; ++x) {
            // Pixel centres are measured from 7.5. The ring from 6.5 to 8 is grey on the top-left,
            // where dx + dy < 0, and light on the bottom-right; a chosen option adds a black dot
            // of radius 3.5.
            const double dx = x - 7.5, dy = y - 7.5, d = std::sqrt(dx * dx + dy * dy);
            if (d > 8) continue;
            const Rgb colour = d > 6.5 ? (dx + dy < 0 ? kFrameShadow : Rgb{224, 224, 224})
                               : option.bChosen && d < 3.5 ? Rgb{0, 0, 0}
                                                           : Rgb{255, 255, 255};
            m_picture.SetPixel(bounds.nLeft + x, top + y, colour);
        }
    }
    if (platform::TextRenderer* text = Text()) {
        text->Draw(m_picture, bounds.nLeft + kOptionDot + 8, bounds.nTop, option.font, option.strCaption, kDialogText);
    }
}

void DialogForm::DrawBar(const RoundedBar& bar) {
    const int w = bar.rect.Width(), h = bar.rect.Height();
    // Corners are capped at radius 8 and at half of each side: a bar 100 by 10 gets 5.
    const int radius = std::min({8, w / 2, h / 2});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!InRoundedRect(x, y, w, h, radius)) continue;
            // A pixel is edge when it lies on the outer box or any of its four neighbours falls
            // outside the rounded shape.
            const bool edge = !InRoundedRect(x, y, w, h, radius) || x == 0 || y == 0 || x == w - 1 || y == h - 1 ||
                              !InRoundedRect(x - 1, y, w, h, radius) || !InRoundedRect(x + 1, y, w, h, radius) ||
                              !InRoundedRect(x, y - 1, w, h, radius) || !InRoundedRect(x, y + 1, w, h, radius);
            m_picture.SetPixel(bar.rect.nLeft + x, bar.rect.nTop + y, edge ? bar.edge : bar.fill);
        }
    }
}

void DialogForm::DrawBorders() {
    const int w = Width(), h = Height();
    // Created one after the other and each brought to the front: a later line covers an earlier one.
    for (int i = 0; i <= 3; ++i) {
        // Rings 0 to 2 use the outer colours and ring 3 the lighter inner pair; top and left are
        // light, bottom and right dark.
        const Rgb light = i < 3 ? kBorderLight : kBorderLightInner;
        const Rgb dark = i < 3 ? kBorderDark : kBorderDarkInner;
        // For ring 0 on 100 by 50: top row y 0, x 0 to 99; bottom row y 49; right column x 99, y 0
        // to 48, covering the top's corner with dark; left column x 0, y 0 to 48.
        DrawLine(m_picture, 0, i, w - i, i, light);
        DrawLine(m_picture, i, h - i - 1, w, h - i - 1, dark);
        DrawLine(m_picture, w - i - 1, i, w - i - 1, h - i - 1, dark);
        DrawLine(m_picture, i, i, i, h - i - 1, light);
    }
}

void DialogForm::Redraw() {
    // Clears the whole picture, so every control is repainted from its state.
    m_picture.Fill(m_picture.Bounds(), m_background);
    for (const OptionFrame& frame : m_colFrames) DrawFrame(frame);
    for (const OptionButton& option : m_colOptions) DrawOption(option);
    for (const RoundedBar& bar : m_colBars) DrawBar(bar);
    for (const Label& label : m_colLabels) DrawLabel(label);
    std::vector<const PictureButton*> pictures;
    for (const PictureButton& picture : m_colPictures) {
        if (picture.bVisible && picture.image) pictures.push_back(&picture);
    }
    // Sorted by index, so a highlight draws over its normal image, while HitTest goes by vector
    // order.
    std::ranges::sort(pictures, {}, &PictureButton::nIndex);
    for (const PictureButton* picture : pictures) {
        m_picture.CopyFrom(*picture->image, picture->image->Bounds(), picture->place.nX, picture->place.nY);
    }
    // The form's own content is drawn over the controls and under the borders.
    DrawContent(m_picture);
    if (m_bBorders) DrawBorders();
    if (m_ptrWindow) {
        m_ptrWindow->Canvas().CopyFrom(m_picture, m_picture.Bounds(), 0, 0);
        // The canvas is always refreshed, but only a shown form is presented.
        if (m_bShown) m_ptrWindow->Present();
    }
}

}  // namespace tovrik::dialogs
