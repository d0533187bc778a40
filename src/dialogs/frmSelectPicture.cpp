/*
 * Lets the parent pick a photo through the desktop's file chooser and checks that it loads. The
 * file name is kept, along with a stretched preview that DrawContent paints into a framed box.
 * Next Stage passes only the file name on, and the outline stage loads the photo again at its own
 * size. Previous Stage returns to the prompt. A cancelled or unreadable choice keeps the earlier
 * picture and preview.
 */
#include "dialogs/frmSelectPicture.h"

#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmPartitionPicture.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"

#include <fmt/format.h>

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 378;
constexpr int kHeight = 353;

using image::Bitmap;

// The chooser's types, the first one preselected; PNG comes last, as parents' photos often are PNGs.
const std::vector<platform::FileFilter> kPhotoFilters = {
    {"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
    {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"},
    {"Bitmap Files (*.bmp)", "*.bmp"},
    {"GIF Files (*.gif)", "*.gif"},
    {"PNG Files (*.png)", "*.png"},
};

// Each preview pixel takes the photo pixel under its centre.
Bitmap Stretch(const Bitmap& photo, int width, int height) {
    Bitmap stretched(width, height);
    for (int y = 0; y < height; ++y) {
        // Sampling at the pixel centre: with a 640-high photo and a 120-high preview, row 0 reads
        // photo row 0.5*640/120 = 2, and row 119 reads 119.5*640/120 = 637. The index stays below
        // the photo's height.
        const int sy = static_cast<int>((y + 0.5) * photo.Height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>((x + 0.5) * photo.Width() / width);
            // A source pixel outside the photo, as with an empty photo, gives a
            // default-constructed colour.
            stretched.SetPixel(x, y, photo.PixelAt(sx, sy).value_or(image::Rgb{}));
        }
    }
    return stretched;
}

}  // namespace

// Returns null only after the message box has named the file, so callers need only test the
// pointer.
std::unique_ptr<Bitmap> LoadPhoto(const std::string& file) {
    std::unique_ptr<Bitmap> photo = platform::CurrentPlatform().pictures->Load(file);
    if (!photo) {
        TellParent(fmt::format("The picture {} cannot be opened. Please choose a JPEG, BMP, GIF or PNG photo of at "
                               "most 16384 pixels a side.",
                               file));
    }
    return photo;
}

frmSelectPicture::frmSelectPicture(Launch& launch) : StageForm("frmSelectPicture", kWidth, kHeight, launch) {
    AddStageButton(1, "previous", {20, 290}, "Previous Stage", [this] { PreviousStage(); });
    // Mirrors Previous Stage: 20 pixels in from the right edge.
    AddStageButton(3, "next", {kWidth - 20 - kStageButtonWidth, 290}, "Next Stage", [this] { NextStage(); });
    // Centred: (378 - 180) / 2 = 99 pixels on each side of the 180-wide button.
    AddStageButton(5, "select", {(kWidth - 180) / 2, 222}, "Select a Picture", [this] { BrowseForPicture(); }, 180, 44);
    AddStageTitleButtons(7);
    AddLabel({"Label1", "Stage 1 of 4", PixelRect{16, 10, 268, 48}, kStageTitleFont});
    AddLabel({"Label4", "Select a Picture", PixelRect{16, 52, kWidth - 16, 80}, kStageTextFont});
    AddLabel({"lblHint", "", PixelRect{16, 268, kWidth - 16, 288}, kCaptionFont, true});
    LoadCommon();
}

void frmSelectPicture::PreviousStage() {
    Hide();
    m_launch.Prompt().Show();
}

void frmSelectPicture::BrowseForPicture() {
    platform::FileChooser& chooser = *platform::CurrentPlatform().fileChooser;
    const std::optional<std::string> chosen =
        chooser.ChooseFileToOpen(fmt::format("Personalize {}", kAppTitle), kPhotoFilters);
    // No choice means either a cancel or no chooser program at all; only the second is reported.
    if (!chosen) {
        if (chooser.FoundNoChooser()) {
            TellParent("This computer has no file chooser to pick a photo with. Please install zenity (or kdialog) "
                       "and try again.");
        }
        return;
    }
    // The full-size photo serves only as a check and as the preview's source. It is released when
    // this call returns.
    const std::unique_ptr<Bitmap> photo = LoadPhoto(*chosen);
    if (!photo) return;
    // Set only after a successful load, so a failed choice leaves the earlier file in place.
    m_strPictureFile = *chosen;
    m_ptrPreview = std::make_unique<Bitmap>(Stretch(*photo, kPreview.Width(), kPreview.Height()));
    // Clears the "select a picture first" hint left by NextStage.
    SetHint("");
    if (IsShown()) Redraw();
}

void frmSelectPicture::NextStage() {
    if (m_strPictureFile.empty()) {
        SetHint("Please select a picture first.");
        return;
    }
    frmPartitionPicture& outline = m_launch.PartitionPicture();
    // On failure LoadImage has already shown its message, and this stage stays up.
    if (!outline.LoadImage(m_strPictureFile)) return;
    Hide();
    // Clears points drawn around any earlier photo before the outline stage shows.
    outline.ResetLines();
    ShowInstead(outline);
}

void frmSelectPicture::DrawContent(Bitmap& picture) {
    // A thin light frame around the preview, so that an empty one shows where the photo will be.
    picture.Fill(PixelRect{kPreview.nLeft - 1, kPreview.nTop - 1, kPreview.nRight + 1, kPreview.nBottom + 1}, kStageText);
    picture.Fill(kPreview, kStageBackground);
    // The preview was stretched to exactly kPreview's size, so it fills the frame.
    if (m_ptrPreview) picture.CopyFrom(*m_ptrPreview, m_ptrPreview->Bounds(), kPreview.nLeft, kPreview.nTop);
}

}  // namespace tovrik::dialogs
