// The application's names as the player sees them.
#pragma once

namespace tovrik {

// Title of the application's message boxes.
inline constexpr const char* kAppTitle = "Tovrik";
// Caption of the game window.
inline constexpr const char* kGameWindowCaption = "Tovrik 1.0";

// The maker's addresses, in this one place.
inline constexpr const char* kPurchasePage = "https://tovrik.invalid/buy";
inline constexpr const char* kHomePage = "https://tovrik.invalid/";
// Where players write for help; named in the graphics warnings.
inline constexpr const char* kSupportEmail = "help@tovrik.invalid";

}  // namespace tovrik
