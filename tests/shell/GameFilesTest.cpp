#include "shell/GameFiles.h"

#include "EngineFixture.h"

namespace tovrik {
namespace {

using GameFilesTest = testing::EngineFixture;

TEST_F(GameFilesTest, MissingFileShowsNotFoundOnceAndGivesNoStream) {
    EXPECT_EQ(OpenTextFile("\\Info\\screens.txt", IOMode::ForReading, false), nullptr);
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].title, "Tovrik");
    EXPECT_EQ(messageBoxes->shown[0].text, "File \\Info\\screens.txt not found");

    EXPECT_EQ(OpenTextFile("\\HelpSys.txt", IOMode::ForAppending, false), nullptr);
    EXPECT_EQ(messageBoxes->shown.size(), 2u);
}

TEST_F(GameFilesTest, CreateWritesCrLfUnderTheSpellingThatExists) {
    game.Write("GameRunning.txt", "Off\r\n");
    auto out = OpenTextFile("\\gamerunning.TXT", IOMode::ForWriting, true);
    ASSERT_TRUE(out);
    out->WriteLine("On");
    out->Close();
    EXPECT_EQ(game.Read("GameRunning.txt"), "On\r\n");
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "gamerunning.TXT"));

    auto created = OpenTextFile("\\GameMode.txt", IOMode::ForWriting, true);
    ASSERT_TRUE(created);
    created->WriteLine("Normal");
    created->Close();
    auto in = OpenTextFile("\\GAMEMODE.txt", IOMode::ForReading, false);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "Normal");
    EXPECT_EQ(in->SourceName(), "\\GAMEMODE.txt");

    // Reading with create makes an empty file.
    auto empty = OpenTextFile("\\DialogMode.txt", IOMode::ForReading, true);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->AtEndOfStream());
    EXPECT_TRUE(FileExists("\\dialogmode.txt"));
    EXPECT_TRUE(messageBoxes->shown.empty());
}

TEST_F(GameFilesTest, ExistsDeleteAndCopy) {
    game.Write("Info/GlobalReferences/scripts/BobblerPatientsafemode.txt", "safe\r\n");
    game.Write("Info/GlobalReferences/scripts/BobblerPatient.txt", "old\r\n");
    EXPECT_TRUE(FileExists("\\info\\globalreferences\\SCRIPTS\\bobblerpatientsafemode.txt"));
    EXPECT_FALSE(FileExists("\\Info")) << "a folder is not a file";

    EXPECT_TRUE(CopyGameFile("\\Info\\GlobalReferences\\scripts\\BobblerPatientsafemode.txt",
                             "\\Info\\GlobalReferences\\scripts\\bobblerpatient.txt"));
    EXPECT_EQ(game.Read("Info/GlobalReferences/scripts/BobblerPatient.txt"), "safe\r\n");
    EXPECT_FALSE(CopyGameFile("\\missing.txt", "\\copy.txt"));
    EXPECT_EQ(reports.size(), 1u);

    DeleteFileIfExists("\\info\\globalreferences\\scripts\\BOBBLERPATIENT.txt");
    EXPECT_FALSE(FileExists("\\Info\\GlobalReferences\\scripts\\BobblerPatient.txt"));
    DeleteFileIfExists("\\Info\\GlobalReferences\\scripts\\BobblerPatient.txt");
    DeleteFileIfExists("\\Info");
    EXPECT_TRUE(std::filesystem::is_directory(game.Path() / "Info"));
    EXPECT_TRUE(messageBoxes->shown.empty());
}

}  // namespace
}  // namespace tovrik
