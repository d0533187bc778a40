// The pictures of the launch windows' buttons: 270 x 100 plates with their captions and 32 x 32
// title-bar icons, each with its highlighted twin. They belong to the program, not to the game: the
// build draws them into the "dialogs" folder beside the executable. A missing picture is reported
// once and a plain plate with the caption stands in, so a window is never without its buttons.
#pragma once

#include "image/Bitmap.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tovrik::dialogs {

inline constexpr int kBigButtonWidth = 270;
inline constexpr int kBigButtonHeight = 100;
inline constexpr int kTitleButtonSide = 32;

// Where the pictures are read from; the "dialogs" folder beside the executable unless set.
void SetDialogPictureDirectory(std::filesystem::path directory);
const std::filesystem::path& DialogPictureDirectory();

// The picture NAME.bmp (NAMEhi.bmp when highlighted), or its stand-in with the caption.
std::shared_ptr<image::Bitmap> LoadButtonPicture(const std::string& name, bool highlighted, int width, int height,
                                                    const std::string& caption);

}  // namespace tovrik::dialogs
