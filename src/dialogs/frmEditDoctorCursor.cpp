/*
 * Runs the third wizard stage, where the saved face is placed on the doctor's suit.
 * CompositePicture enters the stage: it reads the face and suit pictures from the game's folder
 * and composes them at offset 0, 0. Each arrow moves the face one pixel and composes again, and
 * DrawContent shows the result magnified. Next Stage writes the composite and moves to the last
 * stage; Previous Stage returns to the outline stage with its lines cleared.
 */
#include "dialogs/frmEditDoctorCursor.h"

#include "core/Diagnostics.h"
#include "dialogs/FaceCutout.h"
#include "dialogs/Launch.h"
#include "dialogs/frmDone.h"
#include "dialogs/frmPartitionPicture.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 352;
constexpr int kHeight = 406;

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
    AddStageButton(1, "previous", {16, 354}, "Previous Stage", [this] { PreviousStage(); });
    AddStageButton(3, "next", {kWidth - 16 - kStageButtonWidth, 354}, "Next Stage", [this] { NextStage(); });
    // The pad is centred on (250, 220). Each arrow is 36 square, and its inner edge lies 18 from
    // the centre, so the four form a cross around an empty middle square.
    AddArrow(5, "up", {kPadCentre.nX - kArrow / 2, kPadCentre.nY - kArrow * 3 / 2}, 0, -1);
    AddStageTitleButtons(7);
    AddArrow(13, "left", {kPadCentre.nX - kArrow * 3 / 2, kPadCentre.nY - kArrow / 2}, -1, 0);
    AddArrow(15, "right", {kPadCentre.nX + kArrow / 2, kPadCentre.nY - kArrow / 2}, 1, 0);
    AddArrow(17, "down", {kPadCentre.nX - kArrow / 2, kPadCentre.nY + kArrow / 2}, 0, 1);
    AddLabel({"Label1", "Stage 3 of 4", PixelRect{16, 10, 240, 48}, kStageTitleFont});
    AddLabel({"Label2", "Move the face so that it aligns with the doctor's coat. ", PixelRect{16, 50, kWidth - 16, 90},
              kStageTextFont});
    LoadCommon();
}

void frmEditDoctorCursor::AddArrow(int index, const std::string& name, PixelPoint place, int dx, int dy) {
    AddStageButton(index, name, place, "", [this, dx, dy] { MoveFace(dx, dy); }, kArrow, kArrow);
}

void frmEditDoctorCursor::CompositePicture() {
    // Entering the stage always starts from zero offsets, so a position chosen on an earlier visit
    // is not kept.
    m_nFaceOffsetX = 0;
    m_nFaceOffsetY = 0;
    Show();
    SetEnabled(true);
    // Both pictures are read again on each entry, which picks up a face the outline stage has just
    // saved.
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

void frmEditDoctorCursor::PreviousStage() {
    Hide();
    frmPartitionPicture& outline = m_launch.PartitionPicture();
    ShowInstead(outline);
    // The outline stage is already shown, so clearing its lines redraws it at once without them.
    outline.ResetLines();
}

void frmEditDoctorCursor::NextStage() {
    // A failed save keeps the parent on this stage; SaveStagePicture has already told them.
    if (!SaveStagePicture(kDoctorPicture, m_composite, "doctor")) return;
    Hide();
    ShowInstead(m_launch.Done());
}

void frmEditDoctorCursor::DrawContent(Bitmap& picture) {
    // Each composite pixel becomes a 2 by 2 block: window pixel (x, y) of the block area takes
    // source pixel (x / 2, y / 2).
    for (int y = 0; y < m_composite.Height() * kZoom; ++y) {
        for (int x = 0; x < m_composite.Width() * kZoom; ++x) {
            picture.SetPixel(kCompositePlace.nX + x, kCompositePlace.nY + y, *m_composite.PixelAt(x / kZoom, y / kZoom));
        }
    }
}

}  // namespace tovrik::dialogs
