/*
 * Runs the second wizard stage, where the parent outlines the child's face on the chosen photo by
 * clicking points. LoadImage takes the photo and sets the two scroll bars to its size. A click
 * goes first to the bars; inside the photo it becomes an outline point in the photo's own pixels,
 * so scrolling moves the drawing but never changes the points. Next Stage cuts the outlined face
 * out, scales it, saves it and enters the doctor stage. Previous Stage returns to picture
 * selection.
 */
#include "dialogs/frmPartitionPicture.h"

#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmEditDoctorCursor.h"
#include "dialogs/frmSelectPicture.h"

#include <cstdlib>

namespace tovrik::dialogs {
namespace {

using image::Bitmap;

constexpr image::Rgb kOutlineColour{255, 0, 0};
constexpr int kButtonTop = 84;
constexpr int kButtonStep = 160;

// How many steps of the scroll step it takes to bring the last pixels of the photo into view.
int ScrollRange(int excess) { return excess > 0 ? (excess + frmPartitionPicture::kScrollStep - 1) / frmPartitionPicture::kScrollStep : 0; }

// A two-pixel-wide line from a to b, clipped to the area.
void DrawThickLine(Bitmap& picture, PixelPoint a, PixelPoint b, const PixelRect& clip) {
    // Bresenham's line algorithm, with dy kept negative so that one error term steers both axes.
    // Each point is drawn as a 2 by 2 square, giving lines two pixels thick.
    const int dx = std::abs(b.nX - a.nX), dy = -std::abs(b.nY - a.nY);
    const int sx = a.nX < b.nX ? 1 : -1, sy = a.nY < b.nY ? 1 : -1;
    int error = dx + dy;
    for (PixelPoint p = a;;) {
        for (const auto& [ox, oy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            const int x = p.nX + ox, y = p.nY + oy;
            if (clip.Contains(x, y)) picture.SetPixel(x, y, kOutlineColour);
        }
        // Stopping only after drawing b includes both end points, so a line with a equal to b
        // draws a single square.
        if (p == b) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.nX += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.nY += sy;
        }
    }
}

}  // namespace

frmPartitionPicture::frmPartitionPicture(Launch& launch) : StageForm("frmPartitionPicture", kWidth, kHeight, launch) {
    AddStageButton(1, "previous", {16, kButtonTop}, "Previous Stage", [this] { DoStageCommand("Previous"); });
    AddStageButton(3, "next", {16 + kButtonStep, kButtonTop}, "Next Stage", [this] { DoStageCommand("Next"); });
    AddStageButton(5, "undo", {16 + 2 * kButtonStep, kButtonTop}, "Undo Line", [this] { DoStageCommand("UndoLine"); });
    AddStageTitleButtons(7);
    AddStageButton(13, "clear", {16 + 3 * kButtonStep, kButtonTop}, "Clear All Lines",
                   [this] { DoStageCommand("ResetLines"); });
    AddLabel({"Label3", " Stage 2 of 4", PixelRect{12, 8, 640, 46}, kStageTitleFont});
    AddLabel({"Label4", "    Locate the face in the picture and click around the edges to form an outline. ",
              PixelRect{12, 50, kWidth - 12, 76}, kStageTextFont});
    // The hint sits right of the four buttons, from x 656.
    AddLabel({"lblHint", "", PixelRect{16 + 4 * kButtonStep, kButtonTop, kWidth - 8, kTextsBottom}, kCaptionFont});
    // The horizontal bar 4 pixels above the bottom and from the left, as wide as the window less the
    // vertical bar and 8; the vertical one 4 from the right, from the texts down to 4 above the other.
    m_hScroll.rect = PixelRect::FromSize(4, kHeight - 4 - kScrollBarThickness, kWidth - kScrollBarThickness - 8,
                                         kScrollBarThickness);
    m_vScroll = ScrollBar{PixelRect{kWidth - 4 - kScrollBarThickness, kTextsBottom, kWidth - 4, m_hScroll.rect.nTop - 4},
                          false};
    LoadCommon();
}

bool frmPartitionPicture::LoadImage(const std::string& file) {
    std::unique_ptr<Bitmap> photo = LoadPhoto(file);
    // A photo that fails to load leaves the current photo, outline and scrolling as they were, and
    // returns false.
    if (!photo) return false;
    m_ptrPhoto = std::move(photo);
    SetUpScrolling();
    if (IsShown()) Redraw();
    return true;
}

void frmPartitionPicture::SetUpScrolling() {
    // A bar is enabled only when the photo is larger than the area in its direction. A photo that
    // fits shows grey arrows and no thumb there.
    m_nScrollX = m_nScrollY = 0;
    const int excessX = m_ptrPhoto ? m_ptrPhoto->Width() - kPhotoArea.Width() : 0;
    const int excessY = m_ptrPhoto ? m_ptrPhoto->Height() - kPhotoArea.Height() : 0;
    m_hScroll.bEnabled = excessX > 0;
    m_hScroll.nMax = ScrollRange(excessX);
    m_hScroll.nValue = 0;
    m_vScroll.bEnabled = excessY > 0;
    m_vScroll.nMax = ScrollRange(excessY);
    m_vScroll.nValue = 0;
}

void frmPartitionPicture::ScrollTo(bool horizontal, int value) {
    ScrollBar& bar = horizontal ? m_hScroll : m_vScroll;
    bar.nValue = value;
    (horizontal ? m_nScrollX : m_nScrollY) = value * kScrollStep;
    // The outline is kept in the photo's own pixels and drawn from its origin: it moves with it.
    if (IsShown()) Redraw();
}

// Scrolling moves the photo's top-left corner up and left. Example: after 40 pixels of horizontal
// scroll, photo pixel 0 sits 40 left of the area's edge.
PixelPoint frmPartitionPicture::PhotoOrigin() const { return {kPhotoArea.nLeft - m_nScrollX, kPhotoArea.nTop - m_nScrollY}; }

void frmPartitionPicture::ResetLines() {
    m_aOutline.clear();
    SetHint("");
    if (IsShown()) Redraw();
}

void frmPartitionPicture::UndoLine() {
    // Two points make one line; taking it back leaves a lone point, which goes too.
    if (m_aOutline.size() <= 2) m_aOutline.clear();
    else m_aOutline.pop_back();
    if (IsShown()) Redraw();
}

void frmPartitionPicture::AddPoint(int x, int y) {
    // The first point's line starts and ends on itself. Each later line runs back to the first end
    // of the line before it, which chains the points in click order.
    PolygonLine line{x, y, x, y};
    if (!m_aOutline.empty()) {
        line.m_nTrueX2 = m_aOutline.back().m_nTrueX1;
        line.m_nTrueY2 = m_aOutline.back().m_nTrueY1;
    }
    m_aOutline.push_back(line);
    // A new point clears the hint that a refused Next Stage left.
    SetHint("");
    if (IsShown()) Redraw();
}

void frmPartitionPicture::OnMouseDown(int x, int y, platform::MouseButton button) {
    // The bars are tested first, so a click on an enabled bar never becomes a point; a disabled
    // bar returns no value and lets the click through.
    if (const std::optional<int> value = m_hScroll.ValueAt(x, y)) return ScrollTo(true, *value);
    if (const std::optional<int> value = m_vScroll.ValueAt(x, y)) return ScrollTo(false, *value);
    const PixelPoint origin = PhotoOrigin();
    const int px = x - origin.nX, py = y - origin.nY;
    // A point is taken only where the click is inside both the area and the photo. Clicks on empty
    // area beside a small photo go to the base form.
    if (kPhotoArea.Contains(x, y) && m_ptrPhoto && m_ptrPhoto->Bounds().Contains(px, py)) return AddPoint(px, py);
    DialogForm::OnMouseDown(x, y, button);
}

void frmPartitionPicture::DoStageCommand(const std::string& command) {
    // An unknown command does nothing.
    if (command == "Previous") {
        Hide();
        ShowInstead(m_launch.SelectPicture());
    } else if (command == "Next") {
        NextStage();
    } else if (command == "UndoLine") {
        UndoLine();
    } else if (command == "ResetLines") {
        ResetLines();
    }
}

void frmPartitionPicture::NextStage() {
    // With no photo, or an outline that EnclosesArea rejects, the parent stays on this stage and
    // sees the hint.
    if (!m_ptrPhoto || !EnclosesArea(m_aOutline, m_ptrPhoto->Width(), m_ptrPhoto->Height())) {
        SetHint("Click at least three points around the face to outline it first.");
        return;
    }
    const Bitmap cutout = CutOutFace(*m_ptrPhoto, m_aOutline);
    // The cut-out is scaled from its own size to a kFaceSide square, the size the doctor stage
    // reads the face at.
    const Bitmap face = dialogs::Resize(cutout, cutout.Width(), cutout.Height(), kFaceSide, kFaceSide);
    if (!SaveStagePicture(kFacePicture, face, "face")) return;
    Hide();
    frmEditDoctorCursor& place = m_launch.EditDoctorCursor();
    // ShowInstead is not used here, because CompositePicture itself shows, enables and resets the
    // doctor stage.
    PlaceWherePromptStands(place, m_launch.Prompt());
    place.CompositePicture();
}

void frmPartitionPicture::DrawOutline(Bitmap& picture) const {
    const PixelPoint origin = PhotoOrigin();
    for (const PolygonLine& line : m_aOutline) {
        // Each line is shifted by the photo origin and clipped to kPhotoArea, so parts scrolled
        // out of view are not drawn over the bars or texts.
        DrawThickLine(picture, {origin.nX + line.m_nTrueX1, origin.nY + line.m_nTrueY1},
                      {origin.nX + line.m_nTrueX2, origin.nY + line.m_nTrueY2}, kPhotoArea);
    }
}

void frmPartitionPicture::DrawContent(Bitmap& picture) {
    if (m_ptrPhoto) {
        const PixelPoint origin = PhotoOrigin();
        // Only the part inside kPhotoArea is copied, with the source rectangle shifted back into
        // photo pixels. Example: after 40 pixels of horizontal scroll, copying starts at the
        // area's left edge from photo x 40.
        const PixelRect shown = PixelRect::FromSize(origin.nX, origin.nY, m_ptrPhoto->Width(), m_ptrPhoto->Height())
                                    .Intersect(kPhotoArea);
        if (!shown.IsEmpty()) {
            picture.CopyFrom(*m_ptrPhoto,
                             PixelRect::FromSize(shown.nLeft - origin.nX, shown.nTop - origin.nY, shown.Width(), shown.Height()),
                             shown.nLeft, shown.nTop);
        }
    }
    // The outline and the bars come after the photo, so they are drawn on top of it.
    DrawOutline(picture);
    m_hScroll.Draw(picture);
    m_vScroll.Draw(picture);
}

}  // namespace tovrik::dialogs
