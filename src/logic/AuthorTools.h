// The author's tools, on with --author: F2 shows an overlay over the game picture (each visible
// object's frame and region rectangles, and what lies under the pointer: the object's name, type,
// state and the action string it last received), F3 a panel of the last messages routed, F5 loads
// the current screen again from its files, keeping its saved state.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovrik {

namespace image {
class Bitmap;
}

class GameLogicLayer;
class GameObject;

class AuthorTools {
public:
    // True when the key is one of the author's (the game then ignores it).
    bool HandleKey(int charCode, GameLogicLayer& layer);
    bool IsOverlayShown() const { return m_bOverlay; }
    bool IsMessagePanelShown() const { return m_bMessages; }
    // Draws what is shown onto a canvas of the frame overlay.
    void Draw(image::Bitmap& canvas, const GameLogicLayer& layer) const;
    // Turns both off; the frames are the game's own again.
    void Reset();

private:
    void UpdateFrameOverlay(GameLogicLayer& layer);

    bool m_bOverlay = false;
    bool m_bMessages = false;
};

AuthorTools& Author();

// The visible objects' frame rectangles and region rectangles of a screen tree, in game pixels, with
// the object under the pointer: what the overlay shows.
struct OverlayRect {
    int nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    // The region's name; empty for a frame rectangle.
    std::string strRegion;
};
std::vector<OverlayRect> OverlayRectsOf(const GameObject& screen);
// The topmost visible object the last pointer action reached (its action does not start with "not").
const GameObject* ObjectUnderPointer(const GameObject& screen);

}  // namespace tovrik
