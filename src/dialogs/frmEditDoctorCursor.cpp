#include "dialogs/frmEditDoctorCursor.h"

#include "core/Diagnostics.h"
#include "dialogs/FaceCutout.h"
#include "dialogs/Launch.h"
#include "dialogs/frmDone.h"
#include "dialogs/frmPartitionPicture.h"
#include "image/BmpEncoding.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"

namespace tovrik::dialogs {
namespace {

using image::Bitmap;

constexpr int kArrow = 36;
constexpr PixelPoint kPadCentre{250, 220};

// A game picture as read from the game's folder; a missing or unreadable one is reported and a
// transparent one of the expected size stands in, so the stage still works.
Bitmap ReadGamePicture(const char* path, int width, int height) {
    if (const std::optional<std::string> file = CurrentGameDirectory().FindExisting(path)) {
        if (std::unique_ptr<Bitmap> picture = platform::CurrentPlatform().pictures->Load(*file)) return *picture;
    } else {
        diag::Warn("{}: missing; the doctor is composed without it", path);
    }
    Bitmap standIn(width, height);
    standIn.Fill(standIn.Bounds(), kTransparentColour);
    return standIn;
}

}  // namespace

frmEditDoctorCursor::frmEditDoctorCursor(Launch& launch)
    : StageForm("frmEditDoctorCursor", kWidth, kHeight, launch),
      m_composite(kDoctorWidth, kDoctorHeight),
      m_suit(kDoctorWidth, kSuitHeight),
      m_face(kFaceSide, kFaceSide) {
    AddStageButton(1, "previous", {16, 354}, "Previous Stage");
    AddStageButton(3, "next", {kWidth - 16 - kStageButtonWidth, 354}, "Next Stage");
    AddStageButton(5, "up", {kPadCentre.nX - kArrow / 2, kPadCentre.nY - kArrow * 3 / 2}, "", kArrow, kArrow);
    AddTitleButtons(7, "stage");
    AddStageButton(13, "left", {kPadCentre.nX - kArrow * 3 / 2, kPadCentre.nY - kArrow / 2}, "", kArrow, kArrow);
    AddStageButton(15, "right", {kPadCentre.nX + kArrow / 2, kPadCentre.nY - kArrow / 2}, "", kArrow, kArrow);
    AddStageButton(17, "down", {kPadCentre.nX - kArrow / 2, kPadCentre.nY + kArrow / 2}, "", kArrow, kArrow);
    AddLabel({"Label1", "Stage 3 of 4", PixelRect{16, 10, 240, 48}, kStageTitleFont});
    AddLabel({"Label2", "Move the face so that it aligns with the doctor's coat. ", PixelRect{16, 50, kWidth - 16, 90},
              kStageTextFont});
    LoadCommon(7, 18);
}

void frmEditDoctorCursor::CompositePicture() {
    m_nFaceOffsetX = 0;
    m_nFaceOffsetY = 0;
    Show();
    SetEnabled(true);
    m_face = ReadGamePicture(kFacePicture, kFaceSide, kFaceSide);
    m_suit = ReadGamePicture(kSuitPicture, kDoctorWidth, kSuitHeight);
    ComposeDoctor();
}

void frmEditDoctorCursor::ComposeDoctor() {
    m_composite = dialogs::ComposeDoctor(m_suit, m_face, m_nFaceOffsetX, m_nFaceOffsetY);
    if (IsShown()) Redraw();
}

void frmEditDoctorCursor::MoveFace(int dx, int dy) {
    m_nFaceOffsetX += dx;
    m_nFaceOffsetY += dy;
    ComposeDoctor();
}

void frmEditDoctorCursor::PressButton(int index) {
    switch ((index + 1) / 2) {
        case 1: {
            Hide();
            frmPartitionPicture& outline = m_launch.PartitionPicture();
            ShowInstead(outline);
            outline.ResetLines();
            break;
        }
        case 2: NextStage(); break;
        case 3: MoveFace(0, -1); break;
        case 4: Minimize(); break;
        case 5: platform::CurrentPlatform().media->Beep(); break;
        case 6: CloseStage(); break;
        case 7: MoveFace(-1, 0); break;
        case 8: MoveFace(1, 0); break;
        case 9: MoveFace(0, 1); break;
        default: break;
    }
}

void frmEditDoctorCursor::NextStage() {
    if (!ReplaceGameFile(kDoctorPicture, image::EncodeBmp24(m_composite))) {
        platform::CurrentPlatform().messageBoxes->Show(
            kAppTitle, "The doctor picture could not be saved in the game's folder. Please check that there is space on the disk.",
            platform::MessageBoxButtons::Ok);
        return;
    }
    Hide();
    ShowInstead(m_launch.Done());
}

void frmEditDoctorCursor::DrawContent(Bitmap& picture) {
    for (int y = 0; y < m_composite.Height() * kZoom; ++y) {
        for (int x = 0; x < m_composite.Width() * kZoom; ++x) {
            picture.SetPixel(kCompositePlace.nX + x, kCompositePlace.nY + y, *m_composite.PixelAt(x / kZoom, y / kZoom));
        }
    }
}

}  // namespace tovrik::dialogs
