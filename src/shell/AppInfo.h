// The application's names as the player sees them.
#pragma once

namespace tovrik {

// Title of the application's message boxes.
inline constexpr const char* kAppTitle = "Tovrik";
// Caption of the game window.
inline constexpr const char* kGameWindowCaption = "Tovrik 1.0";

// The maker's name and addresses, in this one place.
inline constexpr const char* kMakerName = "Brannock";
inline constexpr const char* kPurchasePage = "https://tovrik.invalid/buy";
inline constexpr const char* kHomePage = "https://tovrik.invalid/";
// The index of the maker's games, shown and opened by the launch windows.
inline constexpr const char* kIndexPage = "https://tovrik.invalid/index.html";
// Where players write for help; named in the graphics warnings.
inline constexpr const char* kSupportEmail = "help@tovrik.invalid";

}  // namespace tovrik
