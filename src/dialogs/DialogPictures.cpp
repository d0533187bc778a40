/*
 * Finds the launch windows' button pictures on disk and, when a file is missing, cannot be loaded
 * or has the wrong size, draws a plain plate in the dialogs' colours instead. The folder is picked
 * once, at first use, and SetDialogPictureDirectory can replace it; every later load then looks in
 * the new folder. LoadButtonPicture builds NAME.bmp or NAMEhi.bmp from that folder, reads it
 * through the current platform's picture loader and checks its size against the size the caller
 * asks for.
 */
#include "dialogs/DialogPictures.h"

#include "core/Diagnostics.h"
#include "platform/DataDirectories.h"
#include "platform/Platform.h"
#include "platform/ProgramDirectory.h"

#include <set>

namespace tovrik::dialogs {
namespace {

using image::Rgb;

// Beside the program as the build lays it out; installed, with the game's data in share/tovrik.
std::filesystem::path& PictureDirectory() {
    // The lambda runs only at the first call. An error from is_directory counts as no folder
    // beside the program, so the installed data folder is used.
    static std::filesystem::path directory = [] {
        const std::filesystem::path beside = platform::ProgramDirectory() / "dialogs";
        std::error_code error;
        if (std::filesystem::is_directory(beside, error)) return beside;
        return platform::InstalledDataDirectory() / "dialogs";
    }();
    // Returned by reference so that SetDialogPictureDirectory can overwrite the cached path.
    return directory;
}

// A rounded plate in the dialogs' colours with the caption in the middle.
std::shared_ptr<image::Bitmap> StandIn(int width, int height, bool highlighted, const std::string& caption) {
    auto plate = std::make_shared<image::Bitmap>(width, height);
    const Rgb face = highlighted ? Rgb{255, 230, 120} : Rgb{120, 170, 255};
    // Three nested fills: a 2-pixel rim in the dialog background colour, then a 3-pixel ring in
    // the text colour, then the face. For a 270 x 100 plate the face spans 5 to 265 across and 5
    // to 95 down.
    plate->Fill(plate->Bounds(), Rgb{255, 192, 128});
    plate->Fill(image::PixelRect{2, 2, width - 2, height - 2}, Rgb{0, 0, 128});
    plate->Fill(image::PixelRect{5, 5, width - 5, height - 5}, face);
    // Without a platform or text renderer the plate stays blank, as in a headless run.
    if (!caption.empty() && platform::HasCurrentPlatform() && platform::CurrentPlatform().text) {
        platform::TextRenderer& text = *platform::CurrentPlatform().text;
        // Big 100-pixel buttons get 14-point text and 32-pixel title icons get 9-point text.
        const platform::FontSpec font{"Arial", height > 40 ? 14.0 : 9.0, true};
        const platform::TextSize size = text.Measure(font, caption);
        text.Draw(*plate, (width - size.nWidth) / 2, (height - size.nHeight) / 2, font, caption, Rgb{0, 0, 128});
    }
    return plate;
}

}  // namespace

void SetDialogPictureDirectory(std::filesystem::path directory) { PictureDirectory() = std::move(directory); }

const std::filesystem::path& DialogPictureDirectory() { return PictureDirectory(); }

std::shared_ptr<image::Bitmap> LoadButtonPicture(const std::string& name, bool highlighted, int width, int height,
                                                    const std::string& caption) {
    const std::filesystem::path path = PictureDirectory() / (name + (highlighted ? "hi" : "") + ".bmp");
    std::error_code error;
    // Without a platform an existing file is not read, and no warning is given.
    if (std::filesystem::exists(path, error) && platform::HasCurrentPlatform()) {
        std::unique_ptr<image::Bitmap> picture = platform::CurrentPlatform().pictures->Load(path.string());
        if (picture && picture->Width() == width && picture->Height() == height) return std::shared_ptr<image::Bitmap>(std::move(picture));
        // A wrong size is warned about on every load. A failed load gives no warning at all.
        if (picture) diag::Warn("{}: {} x {} pixels, not {} x {}", path.string(), picture->Width(), picture->Height(), width, height);
    } else {
        // Each missing path is reported once per process.
        static std::set<std::filesystem::path> reported;
        if (reported.insert(path).second) diag::Warn("{}: the button picture is missing; a plain one stands in", path.string());
    }
    return StandIn(width, height, highlighted, caption);
}

}  // namespace tovrik::dialogs
