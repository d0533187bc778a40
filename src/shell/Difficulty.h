// How hard the game is: the parent's choice, or Easy for a game in the safe game mode. An Easy patient
// that is hurt gets another try, and the shooter runs faster on Hard. Only the settings code turns it
// into words and back (DifficultyLevel.txt).
#pragma once

namespace tovrik {

enum class Difficulty { Easy, Normal, Hard };

}  // namespace tovrik
