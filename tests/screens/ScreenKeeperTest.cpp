// The screen keeper on a small game directory: rooms with a door each, the tool bar and the pointer
// layer, a subgame and a tutorial, and screens whose names keep them out of the saved game.
#include "screens/ScreenKeeper.h"

#include "objects/GameObject.h"
#include "objects/GameObjectMemento.h"

#include "EngineFixture.h"
#include "objects/ObjectBuilder.h"

#include <filesystem>

namespace tovrik {
namespace {

// Every line, the last included, ends in "\r\n"; an empty list gives an empty string.
std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// One saved screen with its door, as the saved game holds it.
std::string Record(const std::string& name, const std::string& state, int x, int y, bool visible,
                   const std::string& doorState) {
    // Layout of one record: "begin", name, state, x, y, visibility as "True" or "False", a nested
    // child record for the door with its state, position 0,0 and "True", then the two closing
    // "end" lines.
    return CrLf({"begin", name, state, std::to_string(x), std::to_string(y), visible ? "True" : "False", "begin",
                 "door", doorState, "0", "0", "True", "end", "end"});
}

class ScreenKeeperTest : public testing::EngineFixture {
protected:
    // Builds a minimal game: two states, a data file pointing at them, a door button with no
    // children, and one header per screen that lists the door as its only child. screens.txt lists
    // the screens in kScreens order, and the keeper reads that list with the recording layer as
    // parent.
    void SetUp() override {
        game.Write("Info/states.txt", CrLf({"default", "nothing", "nothing", "nothing", "0", "0",  //
                                            "open", "nothing", "nothing", "nothing", "0", "0"}));
        // Paths inside game files are written with backslashes and a leading backslash, the way
        // the keeper reads them.
        game.Write("Info/data.txt", CrLf({"\\Info\\states.txt", "nothing", "nothing", "nothing", "-"}));
        game.Write("Info/door.txt", Header("button", "door", "nothing"));
        game.Write("Info/children.txt", CrLf({"\\Info\\door.txt"}));
        std::string list;
        for (const auto& [type, name] : kScreens) {
            game.Write("Info/Screens/" + name + ".txt", Header(type, name, "\\Info\\children.txt"));
            list += "\\Info\\Screens\\" + name + ".txt\r\n";
        }
        game.Write("Info/screens.txt", list);
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", layer);
    }

    // Header lines in order: type, name, four zero fields, the data file, the children file and a
    // final empty line.
    static std::string Header(const std::string& type, const std::string& name, const std::string& children) {
        return CrLf({type, name, "0", "0", "0", "0", "\\Info\\data.txt", children, ""});
    }

    // Names in the cache's own order; the tests rely on a newly built screen going to the end and
    // an evicted one leaving its place.
    std::vector<std::string> CachedNames() const {
        std::vector<std::string> names;
        for (const auto& entry : keeper.Cache()) names.push_back(entry.value.m_ptrGameObject->ObjectName);
        return names;
    }
    // The screen must be cached: Find's result is dereferenced without a check.
    int Age(const std::string& name) const { return keeper.Cache().Find(name)->m_nTimeStamp; }
    std::vector<std::string> StoredNames() const {
        std::vector<std::string> names;
        for (const auto& entry : keeper.Mementos()) names.push_back(entry.value->m_strObjectName);
        return names;
    }
    // Dereferences the lookup twice, so the screen must have a child named "door".
    static GameObject& Door(GameObject& screen) { return **screen.Children.Find("door"); }
    // Several screens in a row, kept alive by the test.
    void Fetch(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(held.emplace_back(keeper.GetScreen(name))) << name;
    }
    // Marks each held screen as free to release but keeps the test's references, so an evicted
    // screen stays inspectable.
    void FreeAll() {
        for (const auto& screen : held) keeper.FreeToReleaseScreen(screen.get());
    }

    // The tool bar and the pointer layer are overlays; minigame is the only subgame. tutorial1 has
    // the hall type, so whatever sets it apart comes from its name.
    static inline const std::vector<std::pair<std::string, std::string>> kScreens = {
        {"overlay", "tools"},       {"overlay", "cursors"},  {"hall", "room1"},       {"hall", "room2"},
        {"hall", "room3"},          {"hall", "room4"},       {"hall", "room5"},       {"subgame", "minigame"},
        {"hall", "tutorial1"},      {"hall", "shooterroom"}, {"hall", "squareroom"},
    };

    // Shared with the keeper as the parent of every screen; SavedGameTest gives the same layer to
    // a second keeper.
    std::shared_ptr<testing::RecordingParent> layer = std::make_shared<testing::RecordingParent>(true);
    ScreenKeeper keeper;
    std::vector<std::shared_ptr<GameObject>> held;
};

// Lookup ignores case, so "ROOM1" finds room1.
TEST_F(ScreenKeeperTest, KnowsItsScreensAndAgesTheCacheOnEveryRequest) {
    EXPECT_TRUE(keeper.DoesScreenExist("ROOM1"));
    EXPECT_FALSE(keeper.DoesScreenExist("room9"));
    EXPECT_EQ(keeper.EnumerateScreens().front(), "room1") << "the tool bar and the pointer layer are not listed";

    // After tools, cursors, room1 and the unknown room9, the ages read 3 for tools and 1 for
    // room1: even a request for an unknown name adds to the age of each cached screen.
    Fetch({"tools", "cursors", "room1"});
    EXPECT_EQ(held[2]->GetParent(), layer) << "the logic layer is every screen's parent";
    EXPECT_EQ(keeper.GetScreen("room9"), nullptr);
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room1"})) << "an unknown name only ages";
    EXPECT_EQ(Age("tools"), 3);
    EXPECT_EQ(Age("room1"), 1);

    // A second request for a cached screen, in any case, returns the same object and resets its
    // age to 1; tools goes from 3 to 4 and cursors to 3.
    EXPECT_EQ(keeper.GetScreen("Room1"), held[2]) << "a cached screen is handed out again";
    EXPECT_EQ(Age("room1"), 1) << "asking resets the age";
    EXPECT_EQ(Age("tools"), 4);
    EXPECT_EQ(Age("cursors"), 3);
}

// All five cached screens are marked free. Asking for room4 evicts room1, the oldest released
// room; tools and cursors are older but stay.
TEST_F(ScreenKeeperTest, TheOldestReleasedRoomIsEvictedAndComesBackFromItsMemento) {
    Fetch({"tools", "cursors", "room1", "room2", "room3"});
    FreeAll();  // "tools" and "cursors" too: they are the oldest, and still never evicted
    GameObject& room1 = *held[2];
    // Changes made before eviction, to the room and to its door, must come back from the memento.
    room1.ProcessState("open");
    room1.xpos = 42;
    Door(room1).ProcessState("open");
    const std::weak_ptr<GameObject> oldRoom1 = held[2];

    Fetch({"room4"});
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room2", "room3", "room4"}));
    // An evicted screen is released, which empties its children.
    EXPECT_TRUE(room1.Children.Empty()) << "the evicted screen was released";
    const std::shared_ptr<GameObjectMemento>* memento = keeper.Mementos().Find("room1");
    ASSERT_NE(memento, nullptr) << "its memento was stored first";
    EXPECT_EQ((*memento)->m_strCurrentState, "open");
    // Dropping the test's references expires the object, so the keeper keeps no other reference to
    // the evicted screen.
    held.clear();
    EXPECT_TRUE(oldRoom1.expired()) << "the keeper let go of it";

    // Rebuilt from the memento: state, position and the door's state all return.
    const std::shared_ptr<GameObject> again = keeper.GetScreen("room1");
    EXPECT_EQ(again->CurrentState(), "open");
    EXPECT_EQ(again->xpos, 42);
    EXPECT_EQ(Door(*again).CurrentState(), "open");
    // Building room1 again needed room, so room2, freed earlier and now the oldest released room,
    // was evicted.
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room3", "room4", "room1"}))
        << "building it evicted the next oldest released room";
}

// After the repeated requests for room1 and room2, room1 and room3 both have age 2. held[2] is
// room1 and held[4] is room3; only those two are freed, and room1 goes because it entered the
// cache first.
TEST_F(ScreenKeeperTest, OfTwoRoomsOfTheSameAgeTheEarlierCachedGoes) {
    Fetch({"tools", "cursors", "room1", "room2", "room3", "room1", "room2"});
    EXPECT_EQ(Age("room1"), 2);
    EXPECT_EQ(Age("room3"), 2);
    keeper.FreeToReleaseScreen(held[2].get());
    keeper.FreeToReleaseScreen(held[4].get());
    Fetch({"room4"});
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room2", "room3", "room4"}));
}

// No screen is marked free, so nothing is evicted: the cache holds all seven screens and no
// memento is made.
TEST_F(ScreenKeeperTest, WithNothingFreeToReleaseTheCacheGrows) {
    Fetch({"tools", "cursors", "room1", "room2", "room3", "room4", "room5"});
    EXPECT_EQ(keeper.Cache().Count(), 7u);
    EXPECT_TRUE(keeper.Mementos().Empty());
}

// Each request builds a new object, and neither saving nor releasing one leaves anything in the
// cache or among the mementos.
TEST_F(ScreenKeeperTest, SubgamesAndTutorialsAreBuiltEveryTimeAndKeepNoMemento) {
    for (const char* name : {"minigame", "tutorial1"}) {
        const std::shared_ptr<GameObject> first = keeper.GetScreen(name);
        const std::shared_ptr<GameObject> second = keeper.GetScreen(name);
        ASSERT_TRUE(first && second) << name;
        EXPECT_NE(first, second) << name;
        keeper.SaveScreen(*first);
        keeper.ReleaseScreen(*first);
        EXPECT_TRUE(keeper.Cache().Empty()) << name;
        EXPECT_TRUE(keeper.Mementos().Empty()) << name;
    }
}

// Asking again for the cached room1 applies the saved memento: the door returns to "open", and
// xpos goes back to the saved 0, undoing the later 7.
TEST_F(ScreenKeeperTest, AskingForTheCurrentScreenAgainAppliesItsSavedState) {
    const std::shared_ptr<GameObject> room = keeper.GetScreen("room1");
    Door(*room).ProcessState("open");
    keeper.SaveScreen(*room);
    Door(*room).ProcessState("default");
    room->xpos = 7;
    EXPECT_EQ(keeper.GetScreen("room1"), room);
    EXPECT_EQ(Door(*room).CurrentState(), "open");
    EXPECT_EQ(room->xpos, 0);
}

// --- The saved game -------------------------------------------------------------------------------

class SavedGameTest : public ScreenKeeperTest {};

// room2 is saved, then room1, then room2 again when it is released, so room2 ends up behind room1.
// Because room1 is still cached, SaveGame stores it once more before writing, and room1 comes last
// in the file.
TEST_F(SavedGameTest, RecordsFollowTheLastStoreAndComeBackInTheNextRun) {
    Fetch({"room1", "room2"});
    GameObject& room1 = *held[0];
    room1.ProcessState("open");
    room1.xpos = 5;
    room1.ypos = -3;
    room1.Visible = false;
    keeper.SaveScreen(*held[1]);
    keeper.SaveScreen(room1);
    keeper.ReleaseScreen(*held[1]);  // stored again: room2 moves behind room1
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));

    // room1 is still cached, so it was stored once more just before writing and comes last.
    const std::string expected = CrLf({"begin"}) + Record("room2", "default", 0, 0, true, "default") +
                                 Record("room1", "open", 5, -3, false, "default") + CrLf({"end"});
    EXPECT_EQ(game.Read("userdata.txt"), expected);
    // Exactly two entries remain in the game directory, Info and the saved game.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.Path()), {}), 2)
        << "nothing but Info and the saved game: no temporary file is left";

    // A fresh keeper loads the file and writes it unchanged without visiting either room, so
    // loaded mementos survive a run until the next save.
    ScreenKeeper next;
    next.InitializeScreenKeeper("\\Info\\screens.txt", layer);
    next.LoadGame("userdata.txt");
    ASSERT_TRUE(next.SaveGame("userdata.txt"));
    EXPECT_EQ(game.Read("userdata.txt"), expected) << "screens not visited in a run are kept";
    const std::shared_ptr<GameObject> restored = next.GetScreen("room1");
    EXPECT_EQ(restored->CurrentState(), "open");
    EXPECT_EQ(restored->ypos, -3);
    EXPECT_FALSE(restored->Visible);
}

// The file holds Tutorial2 and room3. Fetching cursors, shooterroom and squareroom adds their
// mementos when the game is saved, but only room3 is written out.
TEST_F(SavedGameTest, ShooterSquareCursorsAndTutorialScreensNeverReachTheFile) {
    game.Write("userdata.txt", CrLf({"begin"}) + Record("Tutorial2", "default", 0, 0, true, "default") +
                                   Record("room3", "open", 1, 2, true, "open") + CrLf({"end"}));
    keeper.LoadGame("userdata.txt");
    Fetch({"cursors", "shooterroom", "squareroom"});
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Tutorial2", "room3", "cursors", "shooterroom", "squareroom"}))
        << "they are kept in memory";
    EXPECT_EQ(game.Read("userdata.txt"), CrLf({"begin"}) + Record("room3", "open", 1, 2, true, "open") + CrLf({"end"}));
}

TEST_F(SavedGameTest, ABrokenFileKeepsTheCompleteRecords) {
    // This record uses "\n" line ends and has no child record; the cases count it as complete.
    const std::string room1 = "begin\nroom1\nopen\n1\n2\nTrue\nend\n";
    // Per case: a label, the file content, the memento names expected after loading, and whether a
    // report is expected.
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> kept;
        bool reported;
    } cases[] = {
        // A file that is not a whole saved game is told (and kept aside), even when nothing was lost.
        {"empty", "", {}, true},
        {"only the opening line", "begin\n", {}, true},
        {"no closing end", "begin\n" + room1, {"room1"}, true},
        {"cut inside a record", "begin\n" + room1 + "begin\nroom2\nopen\n", {"room1"}, true},
        {"cut inside a child", "begin\nroom2\nopen\n1\n2\nTrue\nbegin\ndoor\n", {}, true},
        {"a position that is no number", "begin\n" + room1 + "begin\nroom2\nopen\nleft\n2\nTrue\nend\nend\n",
         {"room1"}, true},
        {"a visibility that is no Boolean", "begin\n" + room1 + "begin\nroom2\nopen\n1\n2\nmaybe\nend\nend\n",
         {"room1"}, true},
    };
    for (const auto& c : cases) {
        // A keeper with no screen list still loads the file, so records are kept whatever screens
        // exist.
        ScreenKeeper fresh;
        // The fixture's collected reports are cleared so each case checks only its own.
        reports.clear();
        game.Write("userdata.txt", c.content);
        fresh.LoadGame("userdata.txt");
        std::vector<std::string> kept;
        for (const auto& entry : fresh.Mementos()) kept.push_back(entry.value->m_strObjectName);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_EQ(!reports.empty(), c.reported) << c.what;
    }
    // Broken files are only reported; no message box is shown.
    EXPECT_TRUE(messageBoxes->shown.empty());
}

// "ROOM1" matches room1 regardless of case, so the first record's "open" state is kept and the one
// report names the duplicate as the file spells it.
TEST_F(SavedGameTest, ASecondRecordOfOneScreenIsReportedAndTheFirstKept) {
    game.Write("userdata.txt", CrLf({"begin"}) + Record("room1", "open", 1, 1, true, "open") +
                                   Record("ROOM1", "default", 2, 2, true, "default") +
                                   Record("room2", "open", 3, 3, true, "open") + CrLf({"end"}));
    keeper.LoadGame("userdata.txt");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"room1", "room2"}));
    EXPECT_EQ((*keeper.Mementos().Find("room1"))->m_strCurrentState, "open");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("ROOM1"), std::string::npos) << reports[0];
}

// The directory placed at ".userdata.txt.new" makes the temporary file impossible to create, so
// SaveGame returns false, files a report and leaves "previous" in place.
TEST_F(SavedGameTest, AFailedWriteKeepsThePreviousFile) {
    // Running as root, a read-only directory would not stop the rename: block the temporary file's
    // path with a directory instead.
    game.Write("userdata.txt", "previous\r\n");
    game.Write(".userdata.txt.new/blocker", "");
    Fetch({"room1"});
    EXPECT_FALSE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(game.Read("userdata.txt"), "previous\r\n");
    EXPECT_FALSE(reports.empty());
}

}  // namespace
}  // namespace tovrik
