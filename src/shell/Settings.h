// The one-line settings files of the game directory, through which one launch talks to the next.
// Every read compares the first line without regard to case; a missing, empty or unknown file gives
// the default. Each is written as the words below, with CR LF. Nothing else reads or writes these
// files. A file that cannot be written is told to the parent (ParentNotices.h) and the game goes on.
#pragma once

namespace tovrik {

// Personalize.txt, DifficultyLevel.txt and GraphicsMode.txt into the globals; GameMode.txt too, made
// with "Normal" when it is missing. The difficulty stays the parent's choice, also in safe mode.
void ReadSettings();
// Safe game mode makes the game about to start an easy one; the settings files keep the parent's
// choice, so this comes after they are written.
void ApplySafeGameModeDifficulty();
// DifficultyLevel.txt ("Easy", "Normal" or "Hard"), Personalize.txt and GraphicsMode.txt from the
// globals.
void WriteSettings();
// The safe mode offer's "Safe Mode": the safe game mode now, and "Safe" in GameMode.txt for every
// later launch until the game reset.
void ChooseSafeGameMode();
// DialogMode.txt: whether the age group was asked; "On" once it has been. A run that cannot write it
// still asks only once.
bool WasAgeGroupAsked();
void RecordAgeGroupAsked();
// GameRunning.txt: "On" while a game runs, "Off" after a clean exit.
void WriteRunningMarker(bool running);
// Whether the last run left "On" in GameRunning.txt (it did not end cleanly).
bool LastRunEndedUncleanly();
// The game reset of the options dialog: the saved game, the help flags and the mode files go.
void ResetGame();

}  // namespace tovrik
