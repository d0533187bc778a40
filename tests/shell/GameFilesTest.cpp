/*
 * Tests the game-file layer. Paths are given with backslashes and any letter case and are matched
 * to files whatever their spelling. A missing file raises one message box, and text is written
 * with CRLF endings. ReplacingTextFile writes to ".<name>.new" beside the target and puts the new
 * file in place only on Commit, keeping the old file on failure and reporting it. With a user path
 * set in the globals, writes land in the user's directory and shadow the game's files. A
 * GameDirectory over a MemoryFileSource keeps every access in memory. Each test checks the
 * fixture's recorded boxes and reports.
 */
#include "shell/GameFiles.h"

#include "EngineFixture.h"
#include "core/MemoryFileSource.h"
#include "image/BmpEncoding.h"
#include "shell/GlobalVariables.h"

#include <set>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tovrik {
namespace {

using GameFilesTest = testing::EngineFixture;

// Lists only the directory's direct entries, so a folder such as "Info" counts as one name.
std::set<std::string> FilesIn(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// Reading without create gives no stream and one box titled "Tovrik". Appending without create
// fails the same way and adds a second box.
TEST_F(GameFilesTest, MissingFileShowsNotFoundOnceAndGivesNoStream) {
    EXPECT_EQ(OpenTextFile("\\Info\\screens.txt", IOMode::ForReading, false), nullptr);
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].title, "Tovrik");
    EXPECT_EQ(messageBoxes->shown[0].text, "File \\Info\\screens.txt not found");

    EXPECT_EQ(OpenTextFile("\\HelpSys.txt", IOMode::ForAppending, false), nullptr);
    EXPECT_EQ(messageBoxes->shown.size(), 2u);
}

// Writing to "\gamerunning.TXT" rewrites the existing "GameRunning.txt" rather than creating a
// second file. A newly created file is found by a read spelled in other case, and SourceName keeps
// the spelling asked for.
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

// FileExists matches any case but is false for a folder. A copy overwrites a target spelled
// differently. A copy from a missing source returns false with one report and no box. A repeated
// delete, or a delete aimed at a folder, does nothing.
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

// Replaces a game file with one line through ReplacingTextFile; whether it was put in place.
bool Replace(std::string_view path, std::string_view line) {
    // Open may give null. The && chain stops at the first failure, so Commit runs only after a
    // successful write.
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(path);
    return file && file->Stream().WriteLine(line) && file->Commit();
}

// Each target's temporary name is already taken, by a symlink or a hard link to a file outside the
// game, or by a leftover file. The replace must clear these rather than write through them, which
// is what keeps "precious" intact.
TEST_F(GameFilesTest, ReplacingNeverWritesThroughWhatLiesAtTheTemporaryName) {
    namespace fs = std::filesystem;
    testing::TempDirectory outside;
    const fs::path victim = outside.Write("victim.txt", "precious\r\n");
    game.Write("userdata.txt", "old\r\n");
    game.Write("HelpSys.txt", "old\r\n");
    fs::create_symlink(victim, game.Path() / ".userdata.txt.new");
    fs::create_hard_link(victim, game.Path() / ".HelpSys.txt.new");
    game.Write(".GameMode.txt.new", "left by a run that was killed");

    EXPECT_TRUE(Replace("\\userdata.txt", "new"));
    EXPECT_TRUE(Replace("\\HelpSys.txt", "new"));
    EXPECT_TRUE(Replace("\\GameMode.txt", "Normal"));
    EXPECT_EQ(outside.Read("victim.txt"), "precious\r\n");
    EXPECT_EQ(game.Read("userdata.txt"), "new\r\n");
    EXPECT_EQ(game.Read("HelpSys.txt"), "new\r\n");
    EXPECT_EQ(game.Read("GameMode.txt"), "Normal\r\n");
    // The target ends as a regular file, not as the symlink that sat at the temporary name.
    EXPECT_FALSE(fs::is_symlink(game.Path() / "userdata.txt"));
    for (const char* temporary : {".userdata.txt.new", ".HelpSys.txt.new", ".GameMode.txt.new"}) {
        // symlink_status makes a dangling symlink still count as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(game.Path() / temporary))) << temporary;
    }
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);

    // What cannot be cleared away is a failure that keeps the old file, and is told.
    fs::create_directory(game.Path() / ".userdata.txt.new");
    EXPECT_FALSE(Replace("\\userdata.txt", "newer"));
    EXPECT_EQ(game.Read("userdata.txt"), "new\r\n");
    ASSERT_EQ(reports.size(), 1u);
    // The report starts "<path>: could not be saved (" and continues with the reason.
    EXPECT_NE(reports[0].find("\\userdata.txt: could not be saved ("), std::string::npos) << reports[0];
}

// 10000 lines of 42 characters plus CRLF make 440,000 bytes, far past the 64 KiB tmpfs. Commit
// must then fail, keep "old", remove the temporary file and report the write error. The mount
// needs privileges, and the test is skipped without them.
TEST_F(GameFilesTest, AFullDiskKeepsTheOldFileAndTellsIt) {
    namespace fs = std::filesystem;
    const fs::path small = game.Path() / "small";
    fs::create_directory(small);
    const std::string options = "size=64k";
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    }
    // The destructor unmounts whenever the test leaves, even after a failed ASSERT. Declared
    // before the file, it is destroyed after it. MNT_DETACH unmounts even if the mount is still
    // busy.
    struct Unmount {
        fs::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{small};
    // Every game path now resolves inside the small mount.
    Globals().g_strGamePath = small.string();
    // This first small save must fit, so that the later failure has an old file to keep.
    ASSERT_TRUE(Replace("\\userdata.txt", "old"));

    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open("\\userdata.txt");
    ASSERT_TRUE(file);
    for (int i = 0; i < 10000; ++i) file->Stream().WriteLine("a line of a saved game that no longer fits");
    EXPECT_FALSE(file->Commit());
    std::ifstream kept(small / "userdata.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old\r\n");
    EXPECT_FALSE(fs::exists(small / ".userdata.txt.new"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\\userdata.txt: could not be saved (write: No space left on device)"), std::string::npos)
        << reports[0];
}

// Installed game data: every write goes to the user's directory and reads look there first.
class UserFilesTest : public GameFilesTest {
protected:
    // The game holds HelpSys.txt and one safemode script, and the user path points at "tovrik"
    // inside a separate temporary directory.
    UserFilesTest() {
        game.Write("HelpSys.txt", "game\r\n");
        game.Write("Info/GlobalReferences/scripts/teddyBlinkerpatientillnessstatesafemode.txt", "safe\r\n");
        Globals().g_strUserPath = UserFile("").string();
    }
    std::filesystem::path UserFile(const std::string& relative) const { return user.Path() / "tovrik" / relative; }
    // Returns "(none)" when no stream opens, which keeps a missing file apart from an empty first
    // line.
    std::string FirstLine(std::string_view path) {
        const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
        return file ? file->ReadLine() : "(none)";
    }

    testing::TempDirectory user;
};

TEST_F(UserFilesTest, WritesLandInTheUsersDirectoryAndShadowTheGames) {
    EXPECT_EQ(FirstLine("\\helpsys.txt"), "game");
    // The user's copy is created under this spelling, "Helpsys.txt", and the later check for its
    // deletion looks for that name.
    const std::unique_ptr<ReplacingTextFile> flags = ReplacingTextFile::Open("\\Helpsys.txt");
    ASSERT_TRUE(flags);
    flags->Stream().WriteLine("mine");
    EXPECT_TRUE(flags->Commit());
    EXPECT_EQ(FirstLine("\\HelpSys.txt"), "mine");

    // A file created for writing goes to the user's directory, not the game's.
    const std::unique_ptr<TextStream> log = OpenTextFile("\\general.txt", IOMode::ForWriting, true);
    ASSERT_TRUE(log);
    EXPECT_TRUE(std::filesystem::exists(UserFile("general.txt")));

    const std::string scripts = "\\Info\\GlobalReferences\\scripts\\teddyBlinkerpatientillnessstate";
    EXPECT_TRUE(CopyGameFile(scripts + "safemode.txt", scripts + ".txt"));
    EXPECT_EQ(FirstLine(scripts + ".txt"), "safe");
    EXPECT_TRUE(std::filesystem::exists(UserFile("Info/GlobalReferences/scripts/teddyBlinkerpatientillnessstate.txt")));

    // A stream written over a file only the game has makes the user's copy, read from then on.
    EXPECT_EQ(FirstLine(scripts + "safemode.txt"), "safe");
    OpenTextFile(scripts + "safemode.txt", IOMode::ForWriting, false)->WriteLine("mine");
    EXPECT_EQ(FirstLine(scripts + "safemode.txt"), "mine");

    // Deleting takes the user's file away and leaves the game's, which shows through again.
    DeleteFileIfExists("\\HELPSYS.txt");
    EXPECT_FALSE(std::filesystem::exists(UserFile("Helpsys.txt")));
    EXPECT_EQ(FirstLine("\\HelpSys.txt"), "game");
    // The game directory still holds only what the fixture wrote, so nothing was written there.
    EXPECT_EQ(FilesIn(game.Path()), (std::set<std::string>{"HelpSys.txt", "Info"}));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(messageBoxes->shown.empty());
}

// Read-only game data (a read-only copy of a game) is copied into a file that is the user's to
// change: the copy at the next start must replace it.
TEST_F(UserFilesTest, CopyOfReadOnlyGameDataIsTheUsersToReplace) {
    namespace fs = std::filesystem;
    // The game's safemode and normalmode variants are made read-only. They are then copied in turn
    // over one user file: safemode, normalmode, then safemode again.
    const std::string scripts = "\\Info\\GlobalReferences\\scripts\\teddyBlinkerpatientillnessstate";
    game.Write("Info/GlobalReferences/scripts/teddyBlinkerpatientillnessstatenormalmode.txt", "normal\r\n");
    for (const char* variant : {"safemode", "normalmode"}) {
        fs::permissions(game.Path() / "Info/GlobalReferences/scripts" / (std::string("teddyBlinkerpatientillnessstate") + variant + ".txt"),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const fs::path copy = UserFile("Info/GlobalReferences/scripts/teddyBlinkerpatientillnessstate.txt");
    for (const char* variant : {"safemode", "normalmode", "safemode"}) {
        SCOPED_TRACE(variant);
        EXPECT_TRUE(CopyGameFile(scripts + variant + ".txt", scripts + ".txt"));
        EXPECT_EQ(FirstLine(scripts + ".txt"), variant == std::string("safemode") ? "safe" : "normal");
        // The copy carries owner write even though its source had none, so the next copy can
        // replace it.
        EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
    }
    EXPECT_TRUE(reports.empty());
}

// Until Commit, only the temporary file exists, and FileExists must not find the target. After
// Commit the target is found under any case, in the user's directory.
TEST_F(UserFilesTest, AFileSavedWhileLookedForIsFoundOnceInPlace) {
    EXPECT_FALSE(FileExists("\\userdata.txt"));
    const std::unique_ptr<ReplacingTextFile> saved = ReplacingTextFile::Open("\\userdata.txt");
    ASSERT_TRUE(saved);
    saved->Stream().WriteLine("begin");
    EXPECT_FALSE(FileExists("\\userdata.txt")) << "not in place before it is complete";
    ASSERT_TRUE(saved->Commit());
    EXPECT_TRUE(FileExists("\\USERDATA.txt"));
    EXPECT_EQ(user.Read("tovrik/userdata.txt"), "begin\r\n");
}

// Over a game directory in memory, every file the game reads or writes goes through the tree, and
// nothing reaches the disk.
TEST_F(GameFilesTest, AGameDirectoryInMemoryIsReadAndWrittenThere) {
    // Paths in the memory tree are absolute under "/game", which is the game path set below.
    const auto files = std::make_shared<MemoryFileSource>();
    ASSERT_TRUE(files->AddFile("/game/Info/screens.txt", "first\r\nsecond\r\n"));
    ASSERT_TRUE(files->AddFile("/game/Face.bmp", image::EncodeBmp24(image::Bitmap(3, 2))));
    Globals().g_strGamePath = "/game";
    Globals().g_ptrGameDirectory = std::make_shared<GameDirectory>(files, "/game");

    auto in = OpenTextFile("\\INFO\\Screens.txt", IOMode::ForReading, false);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadRemainingLines(), (std::vector<std::string>{"first", "second"}));
    // The first append creates general.txt and the second adds to it, so two lines result.
    for (int i = 0; i < 2; ++i) {
        auto log = OpenTextFile("\\general.txt", IOMode::ForAppending, true);
        ASSERT_TRUE(log);
        EXPECT_TRUE(log->WriteLine("event") && log->Close());
    }
    EXPECT_EQ(files->Read("/game/general.txt"), "event\r\nevent\r\n");

    // Here the stored content is "saved" with no CRLF added. KeepFileAside returns the path as
    // spelled plus ".unreadable", while the stored name keeps the file's own spelling.
    ASSERT_TRUE(ReplaceGameFile("\\userdata.txt", "saved"));
    EXPECT_EQ(KeepFileAside("\\UserData.txt", "unreadable"), "\\UserData.txt.unreadable");
    EXPECT_EQ(files->Read("/game/userdata.txt.unreadable"), "saved");
    EXPECT_FALSE(FileExists("\\userdata.txt"));
    EXPECT_TRUE(CopyGameFile("\\userdata.txt.unreadable", "\\Info\\copy.txt"));
    EXPECT_EQ(files->Read("/game/Info/copy.txt"), "saved");
    DeleteFileIfExists("\\info\\COPY.txt");
    EXPECT_EQ(files->Kind("/game/Info/copy.txt"), EntryKind::Missing);

    // FindExisting resolves "\face.BMP" to the stored path that LoadPictureFile takes.
    const std::optional<std::string> face = CurrentGameDirectory().FindExisting("\\face.BMP");
    ASSERT_TRUE(face);
    const std::unique_ptr<image::Bitmap> picture = LoadPictureFile(*face);
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(3, 2));
    // A missing picture gives null and a report, not a box.
    EXPECT_FALSE(LoadPictureFile("/game/missing.bmp"));
    EXPECT_EQ(reports.size(), 2u) << "the file kept aside, and the missing picture";

    EXPECT_TRUE(FilesIn(game.Path()).empty());
    EXPECT_TRUE(messageBoxes->shown.empty());
}

}  // namespace
}  // namespace tovrik
