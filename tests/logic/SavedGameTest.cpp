// The saved game when things go wrong: a save that fails is told and tried again, and a file that is
// not a whole saved game is kept aside instead of being overwritten at exit.
#include "objects/GameObjectMemento.h"
#include "shell/GameFiles.h"

#include "logic/GameFixture.h"

namespace tovrik {
namespace {

const std::string kRoomRecord = "begin\r\nfloor1door1room\r\ndefault\r\n0\r\n0\r\nTrue\r\n"
                                "begin\r\ndoghouse\r\ndefault\r\n0\r\n0\r\nFalse\r\nend\r\nend\r\n";

class SavedGameTest : public testing::GameFixture {
protected:
    // The write-failure hook is cleared before the base teardown, so the teardown's own writes and
    // later tests are not made to fail.
    void TearDown() override {
        SetGameFileWriteFailure(nullptr);
        GameFixture::TearDown();
    }
    std::string Diagnostics() { return game.Read("diagnostics.txt"); }
    bool Exists(const std::string& name) { return std::filesystem::exists(game.Path() / name); }
};

TEST_F(SavedGameTest, AFailedSaveIsToldKeepsTheOldFileAndIsTriedAgainAtTheNextScreenChange) {
    const std::string old = "begin\r\n" + kRoomRecord + "end\r\n";
    game.Write("userdata.txt", old);
    Start();
    Send("cs_floor1hall1");
    // The hook gets the game-relative path with a leading backslash and returns true for each
    // write that must fail.
    SetGameFileWriteFailure([](std::string_view path) { return path == "\\userdata.txt"; });
    // Turning the layer off saves the game; this is the save that fails here.
    Layer().TurnOff();
    EXPECT_EQ(game.Read("userdata.txt"), old);
    EXPECT_NE(Diagnostics().find("\\userdata.txt: could not be saved (no space left on device); the previous file is kept"),
              std::string::npos)
        << Diagnostics();
    EXPECT_NE(Diagnostics().find("userdata.txt: the game could not be saved; the save is tried again"),
              std::string::npos)
        << Diagnostics();

    Send("cs_elevator");  // still failing: still the old file
    EXPECT_EQ(game.Read("userdata.txt"), old);
    // With writes allowed again, the next change saves: the file now records the elevator, and no
    // temporary .new file is left behind.
    SetGameFileWriteFailure(nullptr);
    Send("cs_floor1hall1");
    EXPECT_NE(game.Read("userdata.txt").find("\r\nelevator\r\n"), std::string::npos) << game.Read("userdata.txt");
    EXPECT_FALSE(Exists(".userdata.txt.new"));
}

TEST_F(SavedGameTest, TheParentIsToldOnceARunWhereTheGameCouldNotBeSaved) {
    Start();
    Send("cs_floor1hall1");
    // Two files fail, and the retry at the next change fails again, yet only one message box may
    // be shown.
    SetGameFileWriteFailure([](std::string_view path) { return path == "\\userdata.txt" || path == "\\HelpSys.txt"; });
    Layer().TurnOff();
    Send("cs_elevator");  // the save tried again fails again
    ASSERT_EQ(messageBoxes->shown.size(), 1u) << "not once a file or a retry";
    const std::string& told = messageBoxes->shown[0].text;
    EXPECT_NE(told.find("child's game could not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("userdata.txt"), std::string::npos) << told;
    EXPECT_NE(told.find(game.Path().string()), std::string::npos) << "where: " << told;
    EXPECT_NE(Diagnostics().find("not saved: saved game (userdata.txt) in " + game.Path().string() + "; the parent is told"),
              std::string::npos)
        << Diagnostics();
}

// One case of the parameterized test. The name becomes the test name's suffix, the content is
// written as userdata.txt, and the report is a substring expected in the diagnostics.
struct Unreadable {
    const char* name;
    std::string content;
    const char* report;
    bool bRoomKept;  // the record before the fault comes back
};

class UnreadableSavedGameTest : public SavedGameTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSavedGameTest, IsKeptAsideReportedAndNeverOverwritten) {
    const Unreadable& c = GetParam();
    // An earlier kept-aside file already holds the first name, so the new one must take the suffix
    // 2 and leave that file alone.
    game.Write("userdata.txt.unreadable", "an earlier one\r\n");
    game.Write("userdata.txt", c.content);
    Start();
    EXPECT_EQ(game.Read("userdata.txt.unreadable2"), c.content) << "kept whole, beside the earlier one";
    EXPECT_EQ(game.Read("userdata.txt.unreadable"), "an earlier one\r\n");
    EXPECT_FALSE(Exists("userdata.txt"));
    EXPECT_NE(Diagnostics().find(c.report), std::string::npos) << Diagnostics();
    EXPECT_NE(Diagnostics().find("\\userdata.txt is kept as \\userdata.txt.unreadable2"), std::string::npos)
        << Diagnostics();
    // Records read before the fault stay loaded only where a whole room record comes first.
    EXPECT_EQ(Layer().Keeper()->Mementos().Contains("floor1door1room"), c.bRoomKept);
    Shutdown();
    EXPECT_TRUE(game.Read("userdata.txt").starts_with("begin\r\n")) << "the exit writes a new saved game";
    EXPECT_EQ(game.Read("userdata.txt.unreadable2"), c.content);
}

// Builds the room record, then a "deep" record with depth "kid" records nested inside it, then
// depth + 1 ends for those and one for the file. Nested(2) opens deep, kid, kid and closes with
// three ends plus the last.
std::string Nested(int depth) {
    std::string text = "begin\r\n" + kRoomRecord + "begin\r\ndeep\r\ndefault\r\n0\r\n0\r\nTrue\r\n";
    for (int i = 0; i < depth; ++i) text += "begin\r\nkid\r\ndefault\r\n0\r\n0\r\nTrue\r\n";
    for (int i = 0; i <= depth; ++i) text += "end\r\n";
    return text + "end\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSavedGameTest,
    ::testing::Values(
        Unreadable{"ZeroBytes", std::string(1 << 20, '\0'), "\\userdata.txt:1: it does not start with \"begin\"", false},
        Unreadable{"Empty", "", "\\userdata.txt:1: it does not start with \"begin\"", false},
        Unreadable{"CutShort", "begin\r\n" + kRoomRecord + "begin\r\nelevator\r\ndefault\r\n", "the file ends too early",
                   true},
        Unreadable{"NoClosingEnd", "begin\r\n" + kRoomRecord, "\\userdata.txt:16: it ends before its closing \"end\"",
                   true},
        Unreadable{"NulByte", "begin\r\n" + kRoomRecord + std::string(1, '\0') + "\r\nend\r\n",
                   "\\userdata.txt:16: holds a NUL byte", true},
        Unreadable{"NestedTooDeep", Nested(30000), "nested more than 100 deep", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovrik
