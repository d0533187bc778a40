// Stage 2 of the photo wizard: the photo at its own size in a scrollable area, where each click adds
// a point of the outline around the child's face. Next Stage cuts the face out, scales it to 32 x 32
// and writes it as the game's face picture.
#pragma once

#include "dialogs/FaceCutout.h"
#include "dialogs/ScrollBar.h"
#include "dialogs/StageForm.h"

#include <memory>
#include <string>
#include <vector>

namespace tovrik::dialogs {

inline constexpr const char* kFacePicture = "\\Info\\GlobalReferences\\images\\person\\face.bmp";

class frmPartitionPicture final : public StageForm {
public:
    static constexpr int kWidth = 795;
    static constexpr int kHeight = 620;
    // The bottom of the three texts (title, instruction, button strip): the photo starts below.
    static constexpr int kTextsBottom = 134;
    static constexpr int kScrollStep = 20;

    explicit frmPartitionPicture(Launch& launch);

    // The photo at its own size, scrolled to the top-left; false after a message box naming the file.
    bool LoadImage(const std::string& file);
    // Removes every outline point.
    void ResetLines();
    // "Previous", "Next", "UndoLine" or "ResetLines".
    void DoStageCommand(const std::string& command);
    void CloseStage() override { BackToPrompt(); }
    void OnMouseDown(int x, int y, platform::MouseButton button) override;

    const std::vector<PolygonLine>& Outline() const { return m_aOutline; }
    int NextLine() const { return static_cast<int>(m_aOutline.size()) + 1; }
    const ScrollBar& HScroll1() const { return m_hScroll; }
    const ScrollBar& VScroll1() const { return m_vScroll; }
    // The window pixel where the photo's top-left corner is drawn (it may lie outside the area).
    PixelPoint PhotoOrigin() const;
    // Where the photo shows, between the texts and the scroll bars.
    static constexpr PixelRect kPhotoArea{4, kTextsBottom, kWidth - 4 - kScrollBarThickness, kHeight - 4 - kScrollBarThickness};

protected:
    void DrawContent(image::Bitmap& picture) override;

private:
    void SetUpScrolling();
    void ScrollTo(bool horizontal, int value);
    void AddPoint(int x, int y);
    void UndoLine();
    void NextStage();
    void DrawOutline(image::Bitmap& picture) const;

    std::unique_ptr<image::Bitmap> m_ptrPhoto;
    std::vector<PolygonLine> m_aOutline;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    ScrollBar m_hScroll;
    ScrollBar m_vScroll;
};

}  // namespace tovrik::dialogs
