#include "core/Diagnostics.h"
#include "core/GameDirectory.h"
#include "core/Text.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tovrik {
namespace {

namespace fs = std::filesystem;

class GameDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { reports.emplace_back(message); });
        m_game.Write("Info/screens.txt", "a\r\n");
        m_game.Write("Info/GlobalReferences/Doctor.txt", "d\r\n");
        m_game.Write("GameRunning.txt", "On\r\n");
        m_outside.Write("secret.txt", "s\r\n");
    }
    void TearDown() override {
        diag::SetSink(nullptr);
        diag::SetEchoToStandardError(true);
    }

    testing::TempDirectory m_game;
    testing::TempDirectory m_outside;
    std::vector<std::string> reports;
};

TEST_F(GameDirectoryTest, FindsFilesWithoutRegardToCaseOrSeparator) {
    const GameDirectory dir(m_game.Path());
    const std::pair<const char*, fs::path> cases[] = {
        {"\\Info\\screens.txt", "Info/screens.txt"},
        {"\\INFO\\Screens.TXT", "Info/screens.txt"},
        {"info/SCREENS.txt", "Info/screens.txt"},
        {"\\Info\\\\screens.txt", "Info/screens.txt"},
        {"\\Info\\.\\globalreferences\\doctor.TXT", "Info/GlobalReferences/Doctor.txt"},
        {"\\Info\\GlobalReferences\\..\\screens.txt", "Info/screens.txt"},
        {"\\gamerunning.txt", "GameRunning.txt"},
    };
    for (const auto& [gamePath, expected] : cases) {
        const std::optional<fs::path> found = dir.FindExisting(gamePath);
        ASSERT_TRUE(found) << gamePath;
        EXPECT_EQ(*found, m_game.Path() / expected) << gamePath;
    }
    // The game directory written out in front, as full paths built by the data are.
    EXPECT_EQ(dir.FindExisting(m_game.Path().string() + "\\Info\\SCREENS.txt"),
              m_game.Path() / "Info/screens.txt");
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameDirectoryTest, MissingFilesAndEscapesNameNothing) {
    const GameDirectory dir(m_game.Path());
    EXPECT_FALSE(dir.FindExisting("\\Info\\missing.txt"));
    EXPECT_FALSE(dir.FindExisting("\\Nowhere\\screens.txt"));
    EXPECT_TRUE(reports.empty()) << "a missing file is not a report of its own";

    const std::string escape = "\\..\\" + m_outside.Path().filename().string() + "\\secret.txt";
    EXPECT_FALSE(dir.FindExisting(escape));
    EXPECT_FALSE(dir.PathForWriting(escape));
    EXPECT_EQ(reports.size(), 2u);

    fs::create_directory_symlink(m_outside.Path(), m_game.Path() / "Linked");
    dir.Forget();
    EXPECT_FALSE(dir.FindExisting("\\Linked\\secret.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\linked\\new.txt"));
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(GameDirectoryTest, APathHoldingANulByteNamesNothing) {
    // The system would stop reading the name at the NUL and find screens.txt under another key.
    const std::string withNul = std::string("\\Info\\screens.txt") + '\0' + "more";
    const GameDirectory dir(m_game.Path());
    EXPECT_FALSE(dir.FindExisting(withNul));
    EXPECT_FALSE(dir.PathForWriting(withNul));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "\\Info\\screens.txt (cut at a NUL byte): no file name holds a NUL byte");
    EXPECT_TRUE(dir.FindExisting("\\Info\\screens.txt"));
}

TEST_F(GameDirectoryTest, AnEntryIsTheSameKindFoundByItsSpellingOrByTheListing) {
    m_game.Write("Info/Plain.txt", "p\r\n");
    fs::create_directory(m_game.Path() / "Info/Folder");
    ASSERT_EQ(::mkfifo((m_game.Path() / "Info/Pipe").c_str(), 0600), 0);
    fs::create_symlink("screens.txt", m_game.Path() / "Info/LinkToFile");
    fs::create_directory_symlink("GlobalReferences", m_game.Path() / "Info/LinkToFolder");
    fs::create_symlink(m_outside.Path() / "secret.txt", m_game.Path() / "Info/LinkOut");
    struct Case {
        const char* name;
        bool found;
        bool regularFile;
    };
    const Case cases[] = {
        {"Plain.txt", true, true},   {"Folder", true, false},       {"Pipe", true, false},
        {"LinkToFile", true, true},  {"LinkToFolder", true, false}, {"LinkOut", false, false},
    };
    for (const Case& entry : cases) {
        // The exact spelling is looked at directly; another one is matched in the folder's listing.
        for (const std::string& spelling : {std::string(entry.name), ToLower(entry.name)}) {
            const GameDirectory dir(m_game.Path());
            bool regularFile = !entry.regularFile;
            EXPECT_EQ(dir.FindExisting("\\Info\\" + spelling, regularFile).has_value(), entry.found) << spelling;
            if (entry.found) {
                EXPECT_EQ(regularFile, entry.regularFile) << spelling;
            }
        }
    }
}

TEST_F(GameDirectoryTest, WritingKeepsExistingSpellingAndNeedsTheFolders) {
    const GameDirectory dir(m_game.Path());
    EXPECT_EQ(dir.PathForWriting("\\GAMERUNNING.TXT"), m_game.Path() / "GameRunning.txt");
    EXPECT_EQ(dir.PathForWriting("\\info\\New.txt"), m_game.Path() / "Info/New.txt");
    EXPECT_FALSE(dir.PathForWriting("\\NoFolder\\New.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\"));
}

TEST_F(GameDirectoryTest, RemembersResolutionsUntilTold) {
    const GameDirectory dir(m_game.Path());
    ASSERT_FALSE(dir.FindExisting("\\Info\\Later.txt"));
    m_game.Write("Info/later.TXT", "x\r\n");  // behind the resolver's back
    EXPECT_FALSE(dir.FindExisting("\\Info\\Later.txt"));
    const GameDirectory copy = dir;  // copies share what was found
    copy.Forget();
    EXPECT_EQ(dir.FindExisting("\\Info\\Later.txt"), m_game.Path() / "Info/later.TXT");

    // A file written where the resolver said is found in any spelling once its path is forgotten.
    ASSERT_FALSE(dir.FindExisting("\\Info\\Written.txt"));
    ASSERT_FALSE(dir.FindExisting("\\INFO\\written.txt"));
    const std::optional<fs::path> target = dir.PathForWriting("\\Info\\Written.txt");
    ASSERT_TRUE(target);
    std::ofstream(*target) << "w";
    dir.Forget("\\info\\written.TXT");
    EXPECT_EQ(dir.FindExisting("\\INFO\\written.txt"), *target);
    EXPECT_EQ(dir.FindExisting("\\Info\\Written.txt"), *target);
}

TEST_F(GameDirectoryTest, ForgettingAWrittenFileTakesEverySpellingAndNothingElse) {
    const GameDirectory dir(m_game.Path());
    ASSERT_TRUE(dir.FindExisting("\\Info\\screens.txt"));
    ASSERT_TRUE(dir.FindExisting("\\Info\\GlobalReferences\\Doctor.txt"));
    ASSERT_FALSE(dir.FindExisting("\\INFO\\new.TXT"));
    ASSERT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\New.txt"));
    fs::remove(m_game.Path() / "Info/screens.txt");  // behind the resolver's back

    const std::optional<std::string> target = dir.PathForWriting("\\Info\\New.txt");
    ASSERT_TRUE(target);
    std::ofstream(*target) << "n";
    dir.Forget("\\Info\\New.txt");
    EXPECT_EQ(dir.FindExisting("\\INFO\\new.TXT"), *target) << "another spelling of the new file";
    EXPECT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\New.txt")) << "the same name in another folder";
    EXPECT_TRUE(dir.FindExisting("\\Info\\screens.txt")) << "a file beside it is still remembered";

    // A folder that goes takes what was found below it along.
    fs::remove_all(m_game.Path() / "Info/GlobalReferences");
    dir.Forget("\\info\\GLOBALREFERENCES");
    EXPECT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\Doctor.txt"));
    EXPECT_TRUE(dir.FindExisting("\\Info\\screens.txt"));
}

TEST_F(GameDirectoryTest, BehindALinkForgettingAFileForgetsEverything) {
    fs::create_directory_symlink("Info", m_game.Path() / "Linked");
    const GameDirectory dir(m_game.Path());
    ASSERT_FALSE(dir.FindExisting("\\Linked\\Later.txt"));
    const std::optional<std::string> target = dir.PathForWriting("\\Info\\Later.txt");
    ASSERT_TRUE(target);
    std::ofstream(*target) << "l";
    dir.Forget("\\Info\\Later.txt");
    EXPECT_EQ(dir.FindExisting("\\linked\\later.txt"), m_game.Path() / "Linked/Later.txt");
}

// Installed game data with the player's own files in a directory of the player's.
class UserDirectoryTest : public GameDirectoryTest {
protected:
    fs::path UserRoot() const { return m_home.Path() / "share/tovrik"; }

    testing::TempDirectory m_home;
};

TEST_F(UserDirectoryTest, ReadsPreferTheUsersFileAndWritesLandThere) {
    m_game.Write("Info/GlobalReferences/images/person/face.bmp", "game face");
    const GameDirectory dir(m_game.Path(), UserRoot());
    EXPECT_EQ(dir.FindExisting("\\gamerunning.txt"), m_game.Path() / "GameRunning.txt");
    EXPECT_FALSE(dir.FindWritable("\\gamerunning.txt")) << "the game's file is not the user's to delete";

    // Writing makes the user directory and the game's folders on the way, spelled as the game has them.
    EXPECT_EQ(dir.PathForWriting("\\GAMERUNNING.TXT"), UserRoot() / "GAMERUNNING.TXT");
    const std::optional<fs::path> face = dir.PathForWriting("\\info\\globalreferences\\IMAGES\\person\\face.bmp");
    EXPECT_EQ(face, UserRoot() / "Info/GlobalReferences/images/person/face.bmp");
    EXPECT_TRUE(fs::is_directory(UserRoot() / "Info/GlobalReferences/images/person"));
    EXPECT_EQ(fs::status(UserRoot()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(dir.PathForWriting("\\NoFolder\\New.txt")) << "a folder the game does not have";
    EXPECT_FALSE(fs::exists(UserRoot() / "NoFolder"));

    std::ofstream(UserRoot() / "GAMERUNNING.TXT") << "Off";
    std::ofstream(*face) << "child's face";
    dir.Forget();
    EXPECT_EQ(dir.FindExisting("\\GameRunning.txt"), UserRoot() / "GAMERUNNING.TXT");
    EXPECT_EQ(dir.FindWritable("\\GameRunning.txt"), UserRoot() / "GAMERUNNING.TXT");
    EXPECT_EQ(dir.FindExisting("\\Info\\GlobalReferences\\images\\person\\FACE.bmp"), *face);
    EXPECT_EQ(dir.FindExisting("\\Info\\screens.txt"), m_game.Path() / "Info/screens.txt");
    EXPECT_EQ(m_game.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(m_game.Read("Info/GlobalReferences/images/person/face.bmp"), "game face");
    EXPECT_TRUE(reports.empty());
}

TEST_F(UserDirectoryTest, PathsEscapingEitherDirectoryAreRefused) {
    const GameDirectory dir(m_game.Path(), UserRoot());
    ASSERT_TRUE(dir.PathForWriting("\\Info\\mine.txt"));
    const std::string escape = "\\..\\..\\" + m_outside.Path().filename().string() + "\\secret.txt";
    EXPECT_FALSE(dir.FindExisting(escape));
    EXPECT_FALSE(dir.PathForWriting(escape));

    fs::create_directory_symlink(m_outside.Path(), UserRoot() / "Info/Linked");
    fs::create_symlink(m_outside.Path() / "secret.txt", UserRoot() / "userdata.txt");
    dir.Forget();
    EXPECT_FALSE(dir.FindExisting("\\Info\\Linked\\secret.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\info\\linked\\new.txt"));
    EXPECT_FALSE(dir.FindExisting("\\userdata.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\UserData.txt"));
    EXPECT_EQ(reports.size(), 6u);
}

TEST_F(UserDirectoryTest, TwoUsersKeepTheirOwnSavedGames) {
    testing::TempDirectory otherHome;
    const GameDirectory mine(m_game.Path(), UserRoot());
    const GameDirectory theirs(m_game.Path(), otherHome.Path() / "tovrik");
    for (const auto& [dir, saved] : {std::pair{&mine, "mine"}, std::pair{&theirs, "theirs"}}) {
        const std::optional<fs::path> file = dir->PathForWriting("\\userdata.txt");
        ASSERT_TRUE(file);
        std::ofstream(*file) << saved;
        dir->Forget("\\userdata.txt");
    }
    for (const auto& [dir, saved] : {std::pair{&mine, "mine"}, std::pair{&theirs, "theirs"}}) {
        const std::optional<fs::path> file = dir->FindExisting("\\UserData.txt");
        ASSERT_TRUE(file);
        std::ifstream input(*file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(input), {}), saved);
    }
    EXPECT_FALSE(fs::exists(m_game.Path() / "userdata.txt"));
}

}  // namespace
}  // namespace tovrik
