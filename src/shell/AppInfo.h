// The application's names as the player sees them.
#pragma once

namespace tovrik {

// Title of the application's message boxes.
inline constexpr const char* kAppTitle = "Tovrik";
// Caption of the game window.
inline constexpr const char* kGameWindowCaption = "Tovrik 1.0";

}  // namespace tovrik
