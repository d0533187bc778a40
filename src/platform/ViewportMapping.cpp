/*
 * Maps window coordinates to game pixels for a game picture scaled evenly and centred in the
 * drawable area. The picture rectangle is fitted once in the constructor; WindowToGame scales
 * window points to drawable pixels, then into the picture, and clamps the result into the game's
 * range.
 */
#include "platform/ViewportMapping.h"

#include <algorithm>
#include <cmath>

namespace tovrik::platform {

using image::PixelPoint;
using image::PixelRect;

namespace {

PixelRect FitPicture(int drawableWidth, int drawableHeight, int gameWidth, int gameHeight) {
    // Any size of zero or less gives an empty rectangle, and WindowToGame then returns the default
    // point.
    if (drawableWidth <= 0 || drawableHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) return {};
    // Example: drawable 1920 x 1080, game 640 x 480 gives scale min(3, 2.25) = 2.25, a picture of
    // 1440 x 1080 placed at (240, 0).
    const double scale = std::min(static_cast<double>(drawableWidth) / gameWidth,
                                  static_cast<double>(drawableHeight) / gameHeight);
    const int width = std::clamp(static_cast<int>(std::lround(gameWidth * scale)), 1, drawableWidth);
    const int height = std::clamp(static_cast<int>(std::lround(gameHeight * scale)), 1, drawableHeight);
    return PixelRect::FromSize((drawableWidth - width) / 2, (drawableHeight - height) / 2, width,
                               height);
}

int ToGame(double drawablePos, int pictureStart, int pictureSize, int gameSize) {
    // Flooring rounds points left of the picture down, and the clamp sends them to 0; with the
    // example, px 1679.9 gives floor(1439.9 * 640 / 1440) = 639.
    const double game = std::floor((drawablePos - pictureStart) * gameSize / pictureSize);
    return static_cast<int>(std::clamp(game, 0.0, static_cast<double>(gameSize - 1)));
}

}  // namespace

ViewportMapping::ViewportMapping(int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight, int gameWidth, int gameHeight)
    : m_nWindowWidth(windowWidth),
      m_nWindowHeight(windowHeight),
      m_nDrawableWidth(drawableWidth),
      m_nDrawableHeight(drawableHeight),
      m_nGameWidth(std::max(gameWidth, 1)),
      m_nGameHeight(std::max(gameHeight, 1)),
      m_rectPicture(FitPicture(drawableWidth, drawableHeight, m_nGameWidth, m_nGameHeight)) {}

PixelPoint ViewportMapping::WindowToGame(double x, double y) const {
    if (m_rectPicture.IsEmpty() || m_nWindowWidth <= 0 || m_nWindowHeight <= 0) return {};
    // Points to drawable pixels first: the picture rectangle is measured in those.
    const double px = x * m_nDrawableWidth / m_nWindowWidth;
    const double py = y * m_nDrawableHeight / m_nWindowHeight;
    return {ToGame(px, m_rectPicture.nLeft, m_rectPicture.Width(), m_nGameWidth),
            ToGame(py, m_rectPicture.nTop, m_rectPicture.Height(), m_nGameHeight)};
}

}  // namespace tovrik::platform
