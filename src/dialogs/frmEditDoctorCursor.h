// Stage 3 of the photo wizard: the cut-out face on the doctor's suit, moved pixel by pixel with four
// arrows until it sits on the coat; Next Stage writes the doctor figure the game shows as the child.
#pragma once

#include "dialogs/StageForm.h"

#include <string>

namespace tovrik::dialogs {

inline constexpr const char* kDoctorPicture = "\\Info\\GlobalReferences\\images\\person\\doctor.bmp";
inline constexpr const char* kSuitPicture = "\\Info\\GlobalReferences\\images\\person\\doctorsuit.bmp";

class frmEditDoctorCursor final : public StageForm {
public:
    // The composite is shown twice its size, so that a parent sees each pixel step.
    static constexpr int kZoom = 2;
    static constexpr PixelPoint kCompositePlace{40, 96};

    explicit frmEditDoctorCursor(Launch& launch);

    // Enters the stage: offsets back to 0, the window shown, the face and the suit read, composed.
    void CompositePicture();
    // Redraws the composite with the face at the current offsets.
    void ComposeDoctor();
    void CloseStage() override { BackToPrompt(); }

    int FaceOffsetX() const { return m_nFaceOffsetX; }
    int FaceOffsetY() const { return m_nFaceOffsetY; }
    const image::Bitmap& Composite() const { return m_composite; }

protected:
    void DrawContent(image::Bitmap& picture) override;

private:
    // An arrow pair that moves the face one pixel by (dx, dy).
    void AddArrow(int index, const std::string& name, PixelPoint place, int dx, int dy);
    void MoveFace(int dx, int dy);
    void PreviousStage();
    void NextStage();

    int m_nFaceOffsetX = 0;
    int m_nFaceOffsetY = 0;
    image::Bitmap m_composite;
    image::Bitmap m_suit;
    image::Bitmap m_face;
};

}  // namespace tovrik::dialogs
