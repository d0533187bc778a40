/*
 * Moves the game's one-line settings files into and out of the globals. FirstLine and WriteLine
 * are the only file access. A write goes through a replacing file that is committed only after its
 * line is written. Any failure goes to the settings parent notice, and the run keeps what the
 * globals hold.
 */
#include "shell/Settings.h"

#include "core/Text.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/ParentNotices.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tovrik {
namespace {

// The first line of a settings file, or "" when it is missing or empty.
std::string FirstLine(std::string_view path) {
    // A missing file gives "" without being opened. A file that fails to open or is empty gives ""
    // as well.
    if (!FileExists(path)) return "";
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    std::string line;
    if (file) file->TryReadLine(line);
    return line;
}

// A settings file that cannot be written leaves the choice to this run; the parent is told.
void WriteLine(std::string_view path, std::string_view line) {
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(path);
    // Open, write and commit must all succeed. The && stops at the first failure, so a failed
    // write is never committed.
    if (file && file->Stream().WriteLine(line) && file->Commit()) return;
    TellParentNotSaved(NotSaved::Settings, path);
}

constexpr const char* kDifficultyFile = "\\DifficultyLevel.txt";
constexpr const char* kGameModeFile = "\\GameMode.txt";
constexpr const char* kAgeGroupAskedFile = "\\DialogMode.txt";

constexpr std::array<std::pair<Difficulty, std::string_view>, 3> kDifficultyWords{{
    {Difficulty::Easy, "Easy"},
    {Difficulty::Normal, "Normal"},
    {Difficulty::Hard, "Hard"},
}};

// A word of the table in any letter case; anything else is Normal.
Difficulty ParseDifficulty(std::string_view word) {
    for (const auto& [difficulty, known] : kDifficultyWords) {
        if (EqualsNoCase(word, known)) return difficulty;
    }
    // An unknown word, and "", give Normal.
    return Difficulty::Normal;
}

std::string_view DifficultyWord(Difficulty difficulty) {
    for (const auto& [known, word] : kDifficultyWords) {
        if (known == difficulty) return word;
    }
    return "Normal";
}

}  // namespace

void ReadSettings() {
    GlobalVariables& globals = Globals();
    // "on", "On" and "ON" all switch personalizing on; any other text switches it off.
    globals.g_bPersonalize = EqualsNoCase(FirstLine("\\Personalize.txt"), "on");
    globals.g_nDifficulty = ParseDifficulty(FirstLine(kDifficultyFile));
    // Only the exact text "16" gives 16; "32", "" or "24" all give 32.
    globals.g_nColorDepth = FirstLine("\\GraphicsMode.txt") == "16" ? 16 : 32;
    // A missing mode file is made before it is read. If that write fails, the read gives "" and
    // the mode is not safe.
    if (!FileExists(kGameModeFile)) WriteLine(kGameModeFile, "Normal");
    globals.g_bSafeGameMode = EqualsNoCase(FirstLine(kGameModeFile), "Safe");
}

void ApplySafeGameModeDifficulty() {
    GlobalVariables& globals = Globals();
    // Only ever lowers the difficulty to Easy; it never restores the choice read from the file.
    if (globals.g_bSafeGameMode) globals.g_nDifficulty = Difficulty::Easy;
}

void WriteSettings() {
    const GlobalVariables& globals = Globals();
    WriteLine(kDifficultyFile, DifficultyWord(globals.g_nDifficulty));
    WriteLine("\\Personalize.txt", globals.g_bPersonalize ? "On" : "Off");
    // Any depth other than 32 is written as "16".
    WriteLine("\\GraphicsMode.txt", globals.g_nColorDepth == 32 ? "32" : "16");
}

void ChooseSafeGameMode() {
    Globals().g_bSafeGameMode = true;
    WriteLine(kGameModeFile, "Safe");
}

// The flag in memory makes this true for the rest of the run, even when the file could not be
// written.
bool WasAgeGroupAsked() { return Globals().g_bAgeGroupAsked || FileExists(kAgeGroupAskedFile); }

void RecordAgeGroupAsked() {
    Globals().g_bAgeGroupAsked = true;
    WriteLine(kAgeGroupAskedFile, "On");
}

void WriteRunningMarker(bool running) { WriteLine("\\GameRunning.txt", running ? "On" : "Off"); }

// "Off", an empty file or no file all count as a clean end.
bool LastRunEndedUncleanly() { return EqualsNoCase(FirstLine("\\GameRunning.txt"), "on"); }

void ResetGame() {
    // Each file is deleted when present; absent ones are passed over.
    for (const char* file : {"\\userdata.txt", "\\Helpsys.txt", kGameModeFile, kDifficultyFile, "\\DialogMode2.txt"}) {
        DeleteFileIfExists(file);
    }
}

}  // namespace tovrik
