// Stage 1 of the photo wizard: the parent picks a photo of the child with the desktop's file
// chooser and sees it in a small stretched preview; Next Stage opens it for outlining.
#pragma once

#include "dialogs/StageForm.h"

#include <memory>
#include <string>

namespace tovrik::dialogs {

class frmSelectPicture final : public StageForm {
public:
    static constexpr PixelRect kPreview = PixelRect::FromSize(109, 92, 160, 120);

    explicit frmSelectPicture(Launch& launch);

    void CloseStage() override { BackToPrompt(); }
    // Asks the desktop's chooser for a photo; one that cannot be read is refused with a message box.
    void BrowseForPicture();
    const std::string& PictureFile() const { return m_strPictureFile; }

protected:
    void DrawContent(image::Bitmap& picture) override;

private:
    void PreviousStage();
    void NextStage();

    std::string m_strPictureFile;
    // The photo stretched to the preview's size.
    std::unique_ptr<image::Bitmap> m_ptrPreview;
};

// The photo file as a picture, or none after a message box naming the file.
std::unique_ptr<image::Bitmap> LoadPhoto(const std::string& file);

}  // namespace tovrik::dialogs
