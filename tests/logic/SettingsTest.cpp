// The settings files between launches: the first launch, the words each file may hold, the safe game
// mode, the game reset, the running marker that a killed run leaves behind, and settings that cannot
// be written.
#include "shell/Settings.h"

#include "shell/GameFiles.h"

#include "objects/GlobalRegistries.h"

#include "EngineFixture.h"
#include "logic/GameFixture.h"

#include <algorithm>
#include <set>

namespace tovrik {
namespace {

// Collects the names of the entries directly in the directory, not below it. The result is a set,
// so comparisons ignore listing order.
std::set<std::string> FilesIn(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// An engine without a started game, so the settings functions are called directly.
class SettingsTest : public testing::EngineFixture {};

TEST_F(SettingsTest, AFirstLaunchInAnEmptyDirectoryGetsTheDefaultsAndANormalGameMode) {
    ReadSettings();
    const GlobalVariables& globals = Globals();
    EXPECT_FALSE(globals.g_bPersonalize);
    EXPECT_EQ(globals.g_nDifficulty, Difficulty::Normal);
    EXPECT_EQ(globals.g_nColorDepth, 32);
    EXPECT_FALSE(globals.g_bSafeGameMode);
    EXPECT_FALSE(LastRunEndedUncleanly());
    // The first read writes GameMode.txt and no other file.
    EXPECT_EQ(FilesIn(game.Path()), std::set<std::string>{"GameMode.txt"});
    EXPECT_EQ(game.Read("GameMode.txt"), "Normal\r\n");
    EXPECT_TRUE(messageBoxes->shown.empty()) << "a missing settings file is no error";
}

// Each row gives the three files' contents and what they must read as. Words match without regard
// to case and with LF or CR LF endings. 24 reads as 32, and unknown words fall back to off, Normal
// and 32.
TEST_F(SettingsTest, EachFileGivesItsWordOrTheDefault) {
    const struct {
        const char* personalize;
        const char* difficulty;
        const char* graphics;
        bool bPersonalize;
        Difficulty nDifficulty;
        int nColorDepth;
    } cases[] = {
        {"On\r\n", "Easy\r\n", "16\r\n", true, Difficulty::Easy, 16},
        {"ON\n", "hard\n", "32\n", true, Difficulty::Hard, 32},
        {"off\r\n", "Normal\r\n", "24\r\n", false, Difficulty::Normal, 32},
        {"yes\r\n", "medium\r\n", "sixteen\r\n", false, Difficulty::Normal, 32},
        {"", "", "", false, Difficulty::Normal, 32},
        {"Off\r\nOn\r\n", "\r\nEasy\r\n", "\r\n16\r\n", false, Difficulty::Normal, 32},  // only the first line counts
    };
    // The globals are not reset between rounds. Rows that expect the defaults therefore show that
    // a read replaces the values left by the row before.
    for (const auto& c : cases) {
        game.Write("Personalize.txt", c.personalize);
        game.Write("DifficultyLevel.txt", c.difficulty);
        game.Write("GraphicsMode.txt", c.graphics);
        ReadSettings();
        EXPECT_EQ(Globals().g_bPersonalize, c.bPersonalize) << c.personalize;
        EXPECT_EQ(Globals().g_nDifficulty, c.nDifficulty) << c.difficulty;
        EXPECT_EQ(Globals().g_nColorDepth, c.nColorDepth) << c.graphics;
    }
}

TEST_F(SettingsTest, TheSafeGameModeForcesEasyForTheGameOnlyUntilTheResetDeletesIt) {
    // The word is matched without regard to case.
    game.Write("GameMode.txt", "SAFE\r\n");
    game.Write("DifficultyLevel.txt", "Hard\r\n");
    ReadSettings();
    EXPECT_TRUE(Globals().g_bSafeGameMode);
    // The parent's choice is what the settings hold and write back; the game itself is easy.
    EXPECT_EQ(Globals().g_nDifficulty, Difficulty::Hard);
    // The file is written while the difficulty still holds the parent's Hard. The apply below then
    // changes only the value in memory.
    WriteSettings();
    ApplySafeGameModeDifficulty();
    EXPECT_EQ(Globals().g_nDifficulty, Difficulty::Easy);
    EXPECT_EQ(game.Read("DifficultyLevel.txt"), "Hard\r\n");

    // The reset deletes GameMode.txt and DifficultyLevel.txt, so the next read goes back to Normal
    // and writes a Normal game mode.
    ResetGame();
    ReadSettings();
    EXPECT_FALSE(Globals().g_bSafeGameMode);
    EXPECT_EQ(Globals().g_nDifficulty, Difficulty::Normal);
    EXPECT_EQ(game.Read("GameMode.txt"), "Normal\r\n");
}

TEST_F(SettingsTest, TheGameResetDeletesExactlyItsFiveFiles) {
    // Spelled as other launches may have left them: names match without regard to case.
    for (const char* name : {"userdata.txt", "helpsys.txt", "GAMEMODE.TXT", "DifficultyLevel.txt", "DialogMode2.txt",
                             "Personalize.txt", "GraphicsMode.txt", "DialogMode.txt", "GameRunning.txt"}) {
        game.Write(name, "On\r\n");
    }
    // Of the nine files, the five deleted are userdata.txt, helpsys.txt, GAMEMODE.TXT,
    // DifficultyLevel.txt and DialogMode2.txt. DialogMode.txt stays, although its name is close to
    // a deleted one.
    ResetGame();
    EXPECT_EQ(FilesIn(game.Path()),
              (std::set<std::string>{"Personalize.txt", "GraphicsMode.txt", "DialogMode.txt", "GameRunning.txt"}));
    ResetGame();  // nothing left to delete is no error
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, WrittenSettingsReadBackTheSame) {
    // Each difficulty is written, the globals are replaced by a fresh set, and the settings are
    // read back.
    for (const auto& [difficulty, word] : {std::pair{Difficulty::Easy, "Easy\r\n"}, {Difficulty::Normal, "Normal\r\n"},
                                           {Difficulty::Hard, "Hard\r\n"}}) {
        Globals().g_bPersonalize = true;
        Globals().g_nDifficulty = difficulty;
        Globals().g_nColorDepth = 16;
        WriteSettings();
        EXPECT_EQ(game.Read("DifficultyLevel.txt"), word);
        EXPECT_EQ(game.Read("Personalize.txt"), "On\r\n");
        EXPECT_EQ(game.Read("GraphicsMode.txt"), "16\r\n");
        // ResetGlobals returns the fresh globals. The game path is set again so that ReadSettings
        // reads the directory just written.
        ResetGlobals().g_strGamePath = game.Path().string();
        ReadSettings();
        EXPECT_TRUE(Globals().g_bPersonalize);
        EXPECT_EQ(Globals().g_nDifficulty, difficulty) << word;
        EXPECT_EQ(Globals().g_nColorDepth, 16);
    }
}

// Ways in which DialogMode.txt cannot be written, made in the game directory (or the one beside it).
struct UnwritableSetting {
    // Becomes the suffix of the test name.
    const char* name;
    // Puts the failure in place, given the game directory and the second directory.
    void (*make)(const std::filesystem::path& game, const std::filesystem::path& elsewhere);
};

class UnwritableSettingsTest : public SettingsTest, public ::testing::WithParamInterface<UnwritableSetting> {
protected:
    // Clears the hook that the full-disk case installs, so that later tests can write.
    void TearDown() override { SetGameFileWriteFailure(nullptr); }
    // A second directory, the target of the link case.
    testing::TempDirectory elsewhere;
};

TEST_P(UnwritableSettingsTest, TheAgeGroupIsAskedOnceAndTheParentToldOnceWhere) {
    // The target's content is checked at the end, to show that the link was not written through.
    elsewhere.Write("target", "theirs");
    GetParam().make(game.Path(), elsewhere.Path());
    // The question is recorded in memory even though nothing can be written, so asking once in a
    // run is enough.
    ASSERT_FALSE(WasAgeGroupAsked());
    RecordAgeGroupAsked();
    EXPECT_TRUE(WasAgeGroupAsked()) << "the age group would be asked at every Ok";
    // The settings write and the second record fail too; still, one message box and one report are
    // expected.
    WriteSettings();
    RecordAgeGroupAsked();

    ASSERT_EQ(messageBoxes->shown.size(), 1u) << "told once a run";
    const std::string& told = messageBoxes->shown[0].text;
    EXPECT_NE(told.find("settings could not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("DialogMode.txt"), std::string::npos) << told;
    EXPECT_NE(told.find(game.Path().string()), std::string::npos) << "where: " << told;
    EXPECT_NE(told.find("free space"), std::string::npos) << "what to do: " << told;
    const std::string notice = "not saved: settings (DialogMode.txt) in " + game.Path().string() + "; the parent is told";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), notice), 1) << "reported as told";
    EXPECT_EQ(elsewhere.Read("target"), "theirs") << "nothing is written out of the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnwritableSettingsTest,
    ::testing::Values(
        UnwritableSetting{"AFolderOfThatName",
                          [](const auto& game, const auto&) { std::filesystem::create_directory(game / "DialogMode.txt"); }},
        UnwritableSetting{"ALinkOutOfTheGameFolder",
                          [](const auto& game, const auto& elsewhere) {
                              // The link named DialogMode.txt in the game directory points at the
                              // file in the other directory.
                              std::filesystem::create_symlink(elsewhere / "target", game / "DialogMode.txt");
                          }},
        UnwritableSetting{"AFullDisk",
                          [](const auto&, const auto&) { SetGameFileWriteFailure([](std::string_view) { return true; }); }}),
    [](const auto& info) { return std::string(info.param.name); });

class RunningMarkerTest : public testing::GameFixture {};

TEST_F(RunningMarkerTest, ARunThatIsKilledLeavesOnAndACleanExitOff) {
    Start();
    // A run killed now never reaches the shutdown: the next launch finds "On".
    EXPECT_TRUE(LastRunEndedUncleanly());
    // Holding the doctor keeps it alive past shutdown, so its emptied states show that the release
    // ran.
    const std::shared_ptr<GameObject> doctor = FindGlobalObject("doctor");
    ASSERT_TRUE(doctor && !doctor->m_colObjStates.Empty());
    // The clean path returns exit code 0.
    EXPECT_EQ(Shutdown(), 0);
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_FALSE(LastRunEndedUncleanly());
    EXPECT_TRUE(doctor->m_colObjStates.Empty()) << "the global objects were released to the end";
    EXPECT_FALSE(GlobalObjectExists("doctor"));
}

}  // namespace
}  // namespace tovrik
