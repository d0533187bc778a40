#include "core/Diagnostics.h"
#include "core/GameDirectory.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(dir.FindExisting("\\Linked\\secret.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\linked\\new.txt"));
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(GameDirectoryTest, WritingKeepsExistingSpellingAndNeedsTheFolders) {
    const GameDirectory dir(m_game.Path());
    EXPECT_EQ(dir.PathForWriting("\\GAMERUNNING.TXT"), m_game.Path() / "GameRunning.txt");
    EXPECT_EQ(dir.PathForWriting("\\info\\New.txt"), m_game.Path() / "Info/New.txt");
    EXPECT_FALSE(dir.PathForWriting("\\NoFolder\\New.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\"));
}

}  // namespace
}  // namespace tovrik
