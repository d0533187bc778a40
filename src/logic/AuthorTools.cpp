/*
 * Draws an authoring overlay onto the game's canvas: outlines of the frames and named regions of
 * visible objects, a line about an object chosen by its last action, recent routed messages and a
 * line naming the keys. HandleKey toggles the parts with F2 and F3 (F5 reloads the screen).
 * UpdateFrameOverlay then installs or removes a drawing callback through SetFrameOverlay; the
 * callback holds the layer weakly and calls Draw, which reads the two flags. Author() returns a
 * function-static instance.
 */
#include "logic/AuthorTools.h"

#include "core/Text.h"
#include "image/Bitmap.h"
#include "logic/GameLogicLayer.h"
#include "objects/FrameComposer.h"
#include "objects/GameObject.h"
#include "objects/MessageLog.h"
#include "platform/Platform.h"
#include "platform/WindowListener.h"

#include <fmt/format.h>

namespace tovrik {
namespace {

constexpr image::Rgb kFrameColour{0, 255, 255};
constexpr image::Rgb kRegionColour{255, 255, 0};
constexpr image::Rgb kPanelColour{16, 16, 48};
constexpr image::Rgb kTextColour{255, 255, 255};
constexpr const char* kKeysLine = "F2 overlay  F3 messages  F5 reload";

const platform::FontSpec& SmallFont() {
    static const platform::FontSpec font{"DejaVu Sans", 7};
    return font;
}

void Outline(image::Bitmap& canvas, const OverlayRect& r, image::Rgb colour) {
    // Empty or inverted rectangles draw nothing.
    if (r.nWidth <= 0 || r.nHeight <= 0) return;
    using image::PixelRect;
    // Four one-pixel strips for the top, bottom, left and right edges: a 5 x 3 rectangle at (10,
    // 20) gets rows 20 and 22 and columns 10 and 14.
    canvas.Fill(PixelRect::FromSize(r.nX, r.nY, r.nWidth, 1), colour);
    canvas.Fill(PixelRect::FromSize(r.nX, r.nY + r.nHeight - 1, r.nWidth, 1), colour);
    canvas.Fill(PixelRect::FromSize(r.nX, r.nY, 1, r.nHeight), colour);
    canvas.Fill(PixelRect::FromSize(r.nX + r.nWidth - 1, r.nY, 1, r.nHeight), colour);
}

// Text on a small dark plate, so that it reads over any picture; the plate's height.
int Label(image::Bitmap& canvas, int x, int y, const std::string& text, image::Rgb colour) {
    // Without a text renderer nothing is drawn and 0 is returned, so labels stacked by their
    // heights all land on the same line.
    if (!platform::HasCurrentPlatform() || !platform::CurrentPlatform().text) return 0;
    platform::TextRenderer& renderer = *platform::CurrentPlatform().text;
    const platform::TextSize size = renderer.Measure(SmallFont(), text);
    // The plate is 4 pixels wider than the text, which is drawn 2 pixels in, leaving 2 pixels on
    // each side.
    canvas.Fill(image::PixelRect::FromSize(x, y, size.nWidth + 4, size.nHeight), kPanelColour);
    renderer.Draw(canvas, x + 2, y, SmallFont(), text, colour);
    return size.nHeight;
}

void CollectRects(const GameObject& object, int offsetX, int offsetY, std::vector<OverlayRect>& rects) {
    // An invisible object hides its whole subtree.
    if (!object.Visible) return;
    for (const auto& frame : object.m_colCurrFrames) {
        // The offsets hold the sum of all ancestors' positions.
        const image::PixelPoint origin = frame->Origin(object.xpos + offsetX, object.ypos + offsetY);
        rects.push_back({origin.nX, origin.nY, frame->width, frame->height, ""});
        const std::vector<Region>* regions =
            EqualsNoCase(frame->RegionName, "nothing") ? nullptr : object.m_colRegions.Find(frame->RegionName);
        if (regions == nullptr) continue;
        for (const Region& region : *regions) {
            // Region corners are inclusive, so X1 = 3 and X2 = 7 give a width of 5; frame
            // rectangles have an empty name, which DrawObjectRects uses to tell the two apart.
            rects.push_back({origin.nX + region.X1, origin.nY + region.Y1, region.X2 - region.X1 + 1,
                             region.Y2 - region.Y1 + 1, region.Name});
        }
    }
    for (const auto& child : object.ChildrenSnapshot()) {
        CollectRects(*child, offsetX + object.xpos, offsetY + object.ypos, rects);
    }
}

void FindUnderPointer(const GameObject& object, const GameObject*& found) {
    if (!object.Visible) return;
    // Parents are visited before children, so the last matching object in depth-first order wins.
    if (!object.m_strLastAction.empty() && !StartsWithNoCase(object.m_strLastAction, "not")) found = &object;
    for (const auto& child : object.ChildrenSnapshot()) FindUnderPointer(*child, found);
}

// The screens the pointer reaches, bottom to top.
std::vector<const GameObject*> PointerScreens(const GameLogicLayer& layer) {
    std::vector<const GameObject*> screens;
    if (layer.CurrentScreen()) screens.push_back(layer.CurrentScreen().get());
    // The tools screen counts only while its state is "on", in any case.
    if (layer.ToolsScreen() && EqualsNoCase(layer.ToolsState(), "on")) screens.push_back(layer.ToolsScreen().get());
    return screens;
}

void DrawObjectRects(image::Bitmap& canvas, const GameLogicLayer& layer) {
    for (const GameObject* screen : PointerScreens(layer)) {
        for (const OverlayRect& rect : OverlayRectsOf(*screen)) {
            const bool region = !rect.strRegion.empty();
            Outline(canvas, rect, region ? kRegionColour : kFrameColour);
            if (region) Label(canvas, rect.nX + 1, rect.nY + 1, rect.strRegion, kRegionColour);
        }
    }
}

void DrawPointerInfo(image::Bitmap& canvas, const GameLogicLayer& layer) {
    const GameObject* under = nullptr;
    // Screens come bottom to top, so a match on the tools screen replaces one on the current
    // screen.
    for (const GameObject* screen : PointerScreens(layer)) FindUnderPointer(*screen, under);
    const std::string line =
        under == nullptr ? std::string("nothing under the pointer")
                         : fmt::format("{} ({}) state {}: {}", under->ObjectName, under->ObjectType,
                                       under->CurrentState(), under->m_strLastAction);
    // Drawn 16 pixels above the bottom edge.
    Label(canvas, 2, canvas.Height() - 16, line, kTextColour);
}

void DrawMessagePanel(image::Bitmap& canvas) {
    // Starts below the key line drawn at y = 2; each Label returns its height, which moves the
    // next line down.
    int y = 20;
    y += Label(canvas, 2, y, "last messages (sender: message -> receiver)", kRegionColour);
    for (const RoutedMessage& routed : RoutedMessages().Recent()) {
        y += Label(canvas, 2, y,
                   fmt::format("{}: {} -> {}", routed.strSender, routed.strMessage, routed.strReceiver), kTextColour);
    }
}

}  // namespace

std::vector<OverlayRect> OverlayRectsOf(const GameObject& screen) {
    std::vector<OverlayRect> rects;
    CollectRects(screen, 0, 0, rects);
    return rects;
}

const GameObject* ObjectUnderPointer(const GameObject& screen) {
    const GameObject* found = nullptr;
    FindUnderPointer(screen, found);
    return found;
}

bool AuthorTools::HandleKey(int charCode, GameLogicLayer& layer) {
    switch (charCode) {
        case platform::kKeyF2: m_bOverlay = !m_bOverlay; break;
        case platform::kKeyF3:
            m_bMessages = !m_bMessages;
            // Each F3 press calls TurnOn, whether the panel is being shown or hidden.
            RoutedMessages().TurnOn();
            break;
        case platform::kKeyF5: layer.ReloadCurrentScreen(); break;
        // Other keys return false so that the caller can handle them.
        default: return false;
    }
    // Any handled key, F5 included, rebuilds the callback from the current flags.
    UpdateFrameOverlay(layer);
    return true;
}

void AuthorTools::Draw(image::Bitmap& canvas, const GameLogicLayer& layer) const {
    if (m_bOverlay) {
        DrawObjectRects(canvas, layer);
        DrawPointerInfo(canvas, layer);
    }
    if (m_bMessages) DrawMessagePanel(canvas);
    if (platform::HasCurrentPlatform() && platform::CurrentPlatform().text) {
        const int width = platform::CurrentPlatform().text->Measure(SmallFont(), kKeysLine).nWidth;
        // Right-aligned: the plate is width + 4 wide, so its right edge lies 2 pixels inside the
        // canvas.
        Label(canvas, canvas.Width() - width - 6, 2, kKeysLine, kTextColour);
    }
}

void AuthorTools::Reset() {
    m_bOverlay = false;
    m_bMessages = false;
    // The empty callback removes the overlay.
    SetFrameOverlay({});
}

void AuthorTools::UpdateFrameOverlay(GameLogicLayer& layer) {
    if (!m_bOverlay && !m_bMessages) {
        SetFrameOverlay({});
        return;
    }
    // The layer is held weakly so that the callback does not keep it alive; once the layer is
    // gone, or if no shared_ptr ever owned it, lock fails and nothing is drawn. The lambda also
    // captures this, so these tools must outlive the callback.
    SetFrameOverlay([this, weak = layer.weak_from_this()](image::Bitmap& canvas) {
        if (const std::shared_ptr<GameLogicLayer> held = weak.lock()) Draw(canvas, *held);
    });
}

AuthorTools& Author() {
    // Created on the first call and kept until the program ends.
    static AuthorTools tools;
    return tools;
}

}  // namespace tovrik
