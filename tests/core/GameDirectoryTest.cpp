/*
 * Tests GameDirectory, which maps backslash game paths onto real files under a game directory and,
 * when given one, a user directory, matching each part of the path regardless of case. Every typed
 * test runs once for each place type in testing::BothPlaces; the last two tests use only the disk.
 * The fixture writes a small game tree plus a file outside it, and collects each diagnostic
 * message in reports so tests can count refusals. The tests cover lookup by the resolver's rules,
 * paths for writing, what is remembered until Forget is called, links that leave a directory, user
 * files taking precedence over the game's, and the user directory's permissions.
 */
#include "core/Diagnostics.h"
#include "core/GameDirectory.h"
#include "core/Text.h"

#include "FilePlaces.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tovrik {
namespace {

namespace fs = std::filesystem;
using testing::DiskPlaces;

// Fixture shared by the typed tests; Places supplies Write, Link, Remove, Read, Path and Source,
// on the disk or elsewhere depending on the type.
template <typename Places>
class GameDirectoryTest : public ::testing::Test {
protected:
    // Installs the sink before any resolver is built, so every report lands in reports and none is
    // echoed. The files are written with CRLF line ends.
    void SetUp() override {
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { reports.emplace_back(message); });
        places.Write("game/Info/screens.txt", "a\r\n");
        places.Write("game/Info/GlobalReferences/Doctor.txt", "d\r\n");
        places.Write("game/GameRunning.txt", "On\r\n");
        places.Write("outside/secret.txt", "s\r\n");
    }
    // The sink's lambda captures this, so it is removed here, before the fixture and its reports
    // vector are destroyed. Echoing to standard error is then switched back on.
    void TearDown() override {
        diag::SetSink(nullptr);
        diag::SetEchoToStandardError(true);
    }

    // With an empty relative part this returns the game directory itself, as Joined avoids a
    // trailing slash.
    std::string Game(std::string_view relative = "") const { return Joined("game", relative); }
    std::string User(std::string_view relative = "") const { return Joined("home/share/tovrik", relative); }
    // A resolver over the game directory alone; UserDirectory also gives it the user directory
    // home/share/tovrik.
    GameDirectory Directory() const { return GameDirectory(places.Source(), Game()); }
    GameDirectory UserDirectory() const { return GameDirectory(places.Source(), Game(), User()); }
    // Writes a file where the resolver said, as the game does.
    void WriteAt(const std::optional<std::string>& file, std::string_view content) const {
        // ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on
        // but is already marked failed.
        ASSERT_TRUE(file);
        std::string why;
        // Replace is given the target and a sibling name ending in .new; when it fails, the reason
        // it left in why is printed with the failure.
        ASSERT_TRUE(places.Source()->Replace(*file, *file + ".new", content, why)) << why;
    }

    // Each test gets its own places, so files and links from one test never reach another.
    Places places;
    // Messages in the order the sink received them; tests clear it before each step whose reports
    // they count.
    std::vector<std::string> reports;

private:
    // For example, ("game", "Info/screens.txt") becomes places.Path("game/Info/screens.txt"), and
    // ("game", "") becomes places.Path("game").
    std::string Joined(std::string_view place, std::string_view relative) const {
        return relative.empty() ? places.Path(place) : places.Path(std::string(place) + '/' + std::string(relative));
    }
};

// Instantiates every TYPED_TEST below once for each type in testing::BothPlaces, naming each run
// with testing::PlacesName.
TYPED_TEST_SUITE(GameDirectoryTest, testing::BothPlaces, testing::PlacesName);

// Table-driven lookup test: case-insensitive matching, doubled separators, "." and "..", names
// that differ only in case, links, a self-link, and a NUL byte. The links are made before any
// resolver exists.
TYPED_TEST(GameDirectoryTest, FindsPathsByTheResolversRules) {
    this->places.Write("game/Info/Both.txt", "B");
    this->places.Write("game/Info/both.txt", "b");
    this->places.Link("game/Info/LinkToFile", "screens.txt");
    this->places.Link("game/Info/LinkToFolder", "GlobalReferences");
    this->places.Link("game/Info/LinkOut", this->places.Path("outside/secret.txt"));
    this->places.Link("game/LinkedOut", "../outside");
    this->places.Link("game/Loop", "Loop");
    // regularFile is the kind FindExisting must report for a found path; reported says whether the
    // lookup must produce a diagnostic.
    struct Case {
        std::string gamePath;
        // Below the game directory; empty when nothing is found.
        std::string found;
        bool regularFile;
        bool reported;
    };
    // Plain absence (a missing file or folder) is not reported. Leaving the directory, by ".." or
    // through a link, is reported, as are the loop and the NUL byte.
    const Case cases[] = {
        {"\\Info\\screens.txt", "Info/screens.txt", true, false},
        {"\\INFO\\Screens.TXT", "Info/screens.txt", true, false},
        {"info/SCREENS.txt", "Info/screens.txt", true, false},
        {"\\Info\\\\screens.txt", "Info/screens.txt", true, false},
        {"\\Info\\.\\globalreferences\\doctor.TXT", "Info/GlobalReferences/Doctor.txt", true, false},
        {"\\Info\\GlobalReferences\\..\\screens.txt", "Info/screens.txt", true, false},
        {"\\gamerunning.txt", "GameRunning.txt", true, false},
        {"\\info\\globalreferences", "Info/GlobalReferences", false, false},
        // The exact spelling first; else the first in byte order.
        {"\\Info\\both.txt", "Info/both.txt", true, false},
        {"\\Info\\Both.txt", "Info/Both.txt", true, false},
        {"\\Info\\BOTH.TXT", "Info/Both.txt", true, false},
        // Links that stay inside, and those that leave.
        {"\\Info\\linktofile", "Info/LinkToFile", true, false},
        {"\\Info\\LinkToFolder\\DOCTOR.txt", "Info/LinkToFolder/Doctor.txt", true, false},
        {"\\Info\\LinkToFolder", "Info/LinkToFolder", false, false},
        {"\\Info\\LinkOut", "", false, true},
        {"\\linkedout\\secret.txt", "", false, true},
        {"\\Loop", "", false, true},
        // Missing, above the directory, cut by a NUL byte.
        {"\\Info\\missing.txt", "", false, false},
        {"\\Nowhere\\screens.txt", "", false, false},
        {"\\..\\outside\\secret.txt", "", false, true},
        {std::string("\\Info\\screens.txt") + '\0' + "more", "", false, true},
    };
    // A fresh Directory() per case, so nothing is remembered from an earlier case.
    for (const Case& entry : cases) {
        // Cleared per case so that the count below belongs to this case only.
        this->reports.clear();
        // Each with a resolver of its own, and then once more from what it remembers.
        const GameDirectory dir = this->Directory();
        // The second pass is answered from what the first remembered, and it must give the same
        // answer.
        for (int pass = 0; pass < 2; ++pass) {
            // Starts as the opposite of the expected kind, so the check below fails unless
            // FindExisting really set it.
            bool regularFile = !entry.regularFile;
            const std::optional<std::string> found = dir.FindExisting(entry.gamePath, regularFile);
            // An empty found string means the lookup must give nothing at all.
            if (entry.found.empty()) {
                EXPECT_FALSE(found) << entry.gamePath;
            } else {
                EXPECT_EQ(found, this->Game(entry.found)) << entry.gamePath;
                EXPECT_EQ(regularFile, entry.regularFile) << entry.gamePath;
            }
        }
        // A reported case expects 2 reports, one per pass. So a refusal answered from what was
        // remembered is still reported, while a path that is merely missing never is.
        EXPECT_EQ(this->reports.size(), entry.reported ? 2u : 0u) << entry.gamePath;
    }
    // The game directory written out in front, as full paths built by the data are.
    EXPECT_EQ(this->Directory().FindExisting(this->Game() + "\\Info\\SCREENS.txt"), this->Game("Info/screens.txt"));
    // What the NUL report says.
    this->reports.clear();
    // PathForWriting reports a NUL byte as FindExisting does; the message quotes only the path up
    // to the NUL.
    EXPECT_FALSE(this->Directory().PathForWriting(std::string("\\Info\\screens.txt") + '\0' + "more"));
    ASSERT_EQ(this->reports.size(), 1u);
    EXPECT_EQ(this->reports[0], "\\Info\\screens.txt (cut at a NUL byte): no file name holds a NUL byte");
}

// The first two calls keep existing spellings: GAMERUNNING.TXT maps onto GameRunning.txt, and
// \info maps onto Info while the new name New.txt stays as asked. A missing parent folder and the
// bare root give nothing and are not reported.
TYPED_TEST(GameDirectoryTest, WritingKeepsExistingSpellingAndNeedsTheFolders) {
    this->places.Link("game/LinkedOut", "../outside");
    const GameDirectory dir = this->Directory();
    EXPECT_EQ(dir.PathForWriting("\\GAMERUNNING.TXT"), this->Game("GameRunning.txt"));
    EXPECT_EQ(dir.PathForWriting("\\info\\New.txt"), this->Game("Info/New.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\NoFolder\\New.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\"));
    EXPECT_TRUE(this->reports.empty());
    // Both ways out of the game directory, ".." and the LinkedOut link, give nothing and add one
    // report each, hence 2.
    EXPECT_FALSE(dir.PathForWriting("\\..\\outside\\new.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\linkedout\\new.txt"));
    EXPECT_EQ(this->reports.size(), 2u);
}

// A resolver keeps its answers, including "missing", until Forget is called.
TYPED_TEST(GameDirectoryTest, RemembersResolutionsUntilTold) {
    const GameDirectory dir = this->Directory();
    ASSERT_FALSE(dir.FindExisting("\\Info\\Later.txt"));
    this->places.Write("game/Info/later.TXT", "x\r\n");  // behind the resolver's back
    // Still missing: the earlier answer is remembered, and the file written directly is not seen.
    EXPECT_FALSE(dir.FindExisting("\\Info\\Later.txt"));
    // The copy shares what was found, so Forget on the copy also clears what dir remembers.
    const GameDirectory copy = dir;  // copies share what was found
    copy.Forget();
    EXPECT_EQ(dir.FindExisting("\\Info\\Later.txt"), this->Game("Info/later.TXT"));

    // A file written where the resolver said is found in any spelling once its path is forgotten.
    ASSERT_FALSE(dir.FindExisting("\\Info\\Written.txt"));
    // Both spellings are now remembered as missing.
    ASSERT_FALSE(dir.FindExisting("\\INFO\\written.txt"));
    const std::optional<std::string> target = dir.PathForWriting("\\Info\\Written.txt");
    this->WriteAt(target, "w");
    // Forgetting under a third spelling clears every spelling of the path, so both earlier ones
    // now find the written file.
    dir.Forget("\\info\\written.TXT");
    EXPECT_EQ(dir.FindExisting("\\INFO\\written.txt"), *target);
    EXPECT_EQ(dir.FindExisting("\\Info\\Written.txt"), *target);
}

// Forget on one path clears that path in every spelling, and under a folder path the entries below
// it, but leaves siblings and same-named files in other folders.
TYPED_TEST(GameDirectoryTest, ForgettingAWrittenFileTakesEverySpellingAndNothingElse) {
    const GameDirectory dir = this->Directory();
    ASSERT_TRUE(dir.FindExisting("\\Info\\screens.txt"));
    ASSERT_TRUE(dir.FindExisting("\\Info\\GlobalReferences\\Doctor.txt"));
    ASSERT_FALSE(dir.FindExisting("\\INFO\\new.TXT"));
    ASSERT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\New.txt"));
    // screens.txt is removed without telling the resolver; the check after Forget still finds it,
    // which shows its answer was remembered and survived.
    this->places.Remove("game/Info/screens.txt");  // behind the resolver's back

    const std::optional<std::string> target = dir.PathForWriting("\\Info\\New.txt");
    this->WriteAt(target, "n");
    // The earlier lookups of \INFO\new.TXT and GlobalReferences\New.txt were remembered as
    // missing.
    dir.Forget("\\Info\\New.txt");
    EXPECT_EQ(dir.FindExisting("\\INFO\\new.TXT"), *target) << "another spelling of the new file";
    EXPECT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\New.txt")) << "the same name in another folder";
    // Still found although the file was removed: Forget of New.txt did not touch this sibling's
    // remembered answer.
    EXPECT_TRUE(dir.FindExisting("\\Info\\screens.txt")) << "a file beside it is still remembered";

    // A folder that goes takes what was found below it along.
    this->places.Remove("game/Info/GlobalReferences/Doctor.txt");
    this->places.Remove("game/Info/GlobalReferences");
    // Forgetting the folder, in another spelling, takes along what was found below it, so
    // Doctor.txt is now missing while screens.txt is still remembered.
    dir.Forget("\\info\\GLOBALREFERENCES");
    EXPECT_FALSE(dir.FindExisting("\\Info\\GlobalReferences\\Doctor.txt"));
    EXPECT_TRUE(dir.FindExisting("\\Info\\screens.txt"));
}

// Linked points at Info, so the same file has two paths. Forgetting the path of a written file
// must then also clear the answer remembered through the link.
TYPED_TEST(GameDirectoryTest, BehindALinkForgettingAFileForgetsEverything) {
    this->places.Link("game/Linked", "Info");
    const GameDirectory dir = this->Directory();
    ASSERT_FALSE(dir.FindExisting("\\Linked\\Later.txt"));
    this->WriteAt(dir.PathForWriting("\\Info\\Later.txt"), "l");
    dir.Forget("\\Info\\Later.txt");
    // The result keeps the link's spelling Linked and the file's spelling Later.txt, not the
    // spelling asked for.
    EXPECT_EQ(dir.FindExisting("\\linked\\later.txt"), this->Game("Linked/Later.txt"));
}

// With a user directory, reads look there first and fall back to the game directory. Writes always
// go to the user directory, and FindWritable gives only user files.
TYPED_TEST(GameDirectoryTest, ReadsPreferTheUsersFileAndWritesLandThere) {
    this->places.Write("game/Info/GlobalReferences/images/person/face.bmp", "game face");
    const GameDirectory dir = this->UserDirectory();
    EXPECT_EQ(dir.FindExisting("\\gamerunning.txt"), this->Game("GameRunning.txt"));
    EXPECT_FALSE(dir.FindWritable("\\gamerunning.txt")) << "the game's file is not the user's to delete";

    // Writing makes the user directory and the game's folders on the way, spelled as the game has them.
    const std::optional<std::string> running = dir.PathForWriting("\\GAMERUNNING.TXT");
    EXPECT_EQ(running, this->User("GAMERUNNING.TXT"));
    // The folders are spelled as the game has them (GlobalReferences, images, person). Calling
    // PathForWriting creates them in the user directory, as the Kind check below confirms.
    const std::optional<std::string> face = dir.PathForWriting("\\info\\globalreferences\\IMAGES\\person\\face.bmp");
    EXPECT_EQ(face, this->User("Info/GlobalReferences/images/person/face.bmp"));
    EXPECT_EQ(this->places.Source()->Kind(this->User("Info/GlobalReferences/images/person")), EntryKind::Folder);
    // A folder the game lacks gives nothing, and nothing is created for it in the user directory.
    EXPECT_FALSE(dir.PathForWriting("\\NoFolder\\New.txt")) << "a folder the game does not have";
    EXPECT_EQ(this->places.Source()->Kind(this->User("NoFolder")), EntryKind::Missing);

    // Once the user files exist and the resolver has forgotten, they take precedence for reads and
    // FindWritable. The game's own files keep their contents, and files only the game has still
    // resolve there.
    this->WriteAt(running, "Off");
    this->WriteAt(face, "child's face");
    dir.Forget();
    EXPECT_EQ(dir.FindExisting("\\GameRunning.txt"), this->User("GAMERUNNING.TXT"));
    EXPECT_EQ(dir.FindWritable("\\GameRunning.txt"), this->User("GAMERUNNING.TXT"));
    EXPECT_EQ(dir.FindExisting("\\Info\\GlobalReferences\\images\\person\\FACE.bmp"), *face);
    EXPECT_EQ(dir.FindExisting("\\Info\\screens.txt"), this->Game("Info/screens.txt"));
    EXPECT_EQ(this->places.Read("game/GameRunning.txt"), "On\r\n");
    EXPECT_EQ(this->places.Read("game/Info/GlobalReferences/images/person/face.bmp"), "game face");
    EXPECT_TRUE(this->reports.empty());
}

// The same confinement holds for the user directory: ".." and links inside it that point outside
// are refused for reading and for writing.
TYPED_TEST(GameDirectoryTest, PathsEscapingTheUserDirectoryAreRefused) {
    const GameDirectory dir = this->UserDirectory();
    // Makes the user directory exist before links are placed inside it.
    ASSERT_TRUE(dir.PathForWriting("\\Info\\mine.txt"));
    const std::string escape = "\\..\\..\\..\\outside\\secret.txt";
    // Enough ".." parts to climb above the game and user directories; both calls refuse and each
    // adds one report.
    EXPECT_FALSE(dir.FindExisting(escape));
    EXPECT_FALSE(dir.PathForWriting(escape));

    this->places.Link("home/share/tovrik/Info/Linked", this->places.Path("outside"));
    this->places.Link("home/share/tovrik/userdata.txt", this->places.Path("outside/secret.txt"));
    // The links were made after the first lookups, so what was remembered is cleared first.
    dir.Forget();
    EXPECT_FALSE(dir.FindExisting("\\Info\\Linked\\secret.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\info\\linked\\new.txt"));
    EXPECT_FALSE(dir.FindExisting("\\userdata.txt"));
    EXPECT_FALSE(dir.PathForWriting("\\UserData.txt"));
    // Six refusals, one report each: the two escape calls above and the four link cases.
    EXPECT_EQ(this->reports.size(), 6u);
}

// Two resolvers with different user directories over the same game directory: each writes and
// reads its own userdata.txt, and the game directory gets none.
TYPED_TEST(GameDirectoryTest, TwoUsersKeepTheirOwnSavedGames) {
    const GameDirectory mine = this->UserDirectory();
    const GameDirectory theirs(this->places.Source(), this->Game(), this->places.Path("other/tovrik"));
    // Each pair holds a resolver's address and the text that user saves.
    for (const auto& [dir, saved] : {std::pair{&mine, "mine"}, std::pair{&theirs, "theirs"}}) {
        this->WriteAt(dir->PathForWriting("\\userdata.txt"), saved);
        // Forgotten after the write, so the lookup below does not reuse the "missing" answer
        // PathForWriting may have left.
        dir->Forget("\\userdata.txt");
    }
    for (const auto& [dir, saved] : {std::pair{&mine, "mine"}, std::pair{&theirs, "theirs"}}) {
        const std::optional<std::string> file = dir->FindExisting("\\UserData.txt");
        ASSERT_TRUE(file);
        EXPECT_EQ(this->places.Source()->Read(*file), saved);
    }
    EXPECT_EQ(this->places.Source()->Kind(this->Game("userdata.txt")), EntryKind::Missing);
}

// What only the disk has: entries of other kinds, and the user directory's permissions.
using DiskGameDirectoryTest = GameDirectoryTest<DiskPlaces>;

// On the disk, an entry's kind must be the same whether its exact spelling is looked at directly
// or another spelling is matched in the folder listing. A FIFO counts as found but not as a
// regular file.
TEST_F(DiskGameDirectoryTest, AnEntryIsTheSameKindFoundByItsSpellingOrByTheListing) {
    places.Write("game/Info/Plain.txt", "p\r\n");
    fs::create_directory(Game("Info/Folder"));
    // A named pipe readable and writable by the owner only; ASSERT_EQ stops the test if it cannot
    // be made.
    ASSERT_EQ(::mkfifo(Game("Info/Pipe").c_str(), 0600), 0);
    places.Link("game/Info/LinkToFile", "screens.txt");
    places.Link("game/Info/LinkToFolder", "GlobalReferences");
    places.Link("game/Info/LinkOut", places.Path("outside/secret.txt"));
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
            // A fresh resolver per spelling, so the second lookup is not answered from the first.
            const GameDirectory dir = Directory();
            bool regularFile = !entry.regularFile;
            EXPECT_EQ(dir.FindExisting("\\Info\\" + spelling, regularFile).has_value(), entry.found) << spelling;
            if (entry.found) {
                EXPECT_EQ(regularFile, entry.regularFile) << spelling;
            }
        }
    }
}

// Writing through the user directory creates it with permissions for the owner only: the
// permission bits equal owner_all, with no group or other bits.
TEST_F(DiskGameDirectoryTest, TheUserDirectoryIsPrivate) {
    ASSERT_TRUE(UserDirectory().PathForWriting("\\userdata.txt"));
    EXPECT_EQ(fs::status(User()).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace tovrik
