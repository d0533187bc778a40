#include "shell/Settings.h"

#include "core/Text.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"

#include <string>
#include <string_view>

namespace tovrik {
namespace {

// The first line of a settings file, or "" when it is missing or empty.
std::string FirstLine(std::string_view path) {
    if (!FileExists(path)) return "";
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    std::string line;
    if (file) file->TryReadLine(line);
    return line;
}

void WriteLine(std::string_view path, std::string_view line) {
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(path);
    if (file && file->Stream().WriteLine(line)) file->Commit();
}

}  // namespace

void ReadSettings() {
    GlobalVariables& globals = Globals();
    globals.g_bPersonalize = EqualsNoCase(FirstLine("\\Personalize.txt"), "on");
    const std::string difficulty = FirstLine("\\DifficultyLevel.txt");
    globals.g_strDifficulty = EqualsNoCase(difficulty, "Easy") ? "Easy" : EqualsNoCase(difficulty, "Hard") ? "Hard" : "normal";
    globals.g_nColorDepth = FirstLine("\\GraphicsMode.txt") == "16" ? 16 : 32;
    if (!FileExists("\\GameMode.txt")) WriteLine("\\GameMode.txt", "Normal");
    globals.g_bSafeGameMode = EqualsNoCase(FirstLine("\\GameMode.txt"), "Safe");
}

void ApplySafeGameModeDifficulty() {
    GlobalVariables& globals = Globals();
    if (globals.g_bSafeGameMode) globals.g_strDifficulty = "Easy";
}

void WriteSettings() {
    const GlobalVariables& globals = Globals();
    const std::string& difficulty = globals.g_strDifficulty;
    WriteLine("\\DifficultyLevel.txt", EqualsNoCase(difficulty, "Easy")   ? "Easy"
                                       : EqualsNoCase(difficulty, "Hard") ? "Hard"
                                                                          : "Normal");
    WriteLine("\\Personalize.txt", globals.g_bPersonalize ? "On" : "Off");
    WriteLine("\\GraphicsMode.txt", globals.g_nColorDepth == 32 ? "32" : "16");
}

void WriteRunningMarker(bool running) { WriteLine("\\GameRunning.txt", running ? "On" : "Off"); }

bool LastRunEndedUncleanly() { return EqualsNoCase(FirstLine("\\GameRunning.txt"), "on"); }

void ResetGame() {
    for (const char* file : {"\\userdata.txt", "\\Helpsys.txt", "\\GameMode.txt", "\\DifficultyLevel.txt",
                             "\\DialogMode2.txt"}) {
        DeleteFileIfExists(file);
    }
}

}  // namespace tovrik
