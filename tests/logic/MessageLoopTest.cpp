// Messages that would go round for ever between the game logic layer and a screen: a "toobj" message
// that the screen's own rules send straight back up, and any other loop through the layer. And the
// report when a cursor has no object to draw it.
#include "objects/GlobalRegistries.h"

#include "logic/GameFixture.h"

#include <algorithm>

namespace tovrik {
namespace {

std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Sends every message it receives back up, as "toobj" for itself by way of the current screen.
class EchoObject final : public GameObject {
public:
    void HandleMessage(std::string_view message, GameObject*) override {
        ++nReceived;
        NotifyParent("toscreen_currentscreen_toobj_echo_" + std::string(message));
    }
    int nReceived = 0;
};

class MessageLoopTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string states;
        for (const char* state : {"default", "floordone", "subgameish", "won"}) {
            states += CrLf({state, "nothing", "still", "nothing", "0", "0"});
        }
        game.Write("Info/GlobalReferences/doctor/states.txt", states);
    }
    std::string Doctor() { return FindGlobalObject("doctor")->CurrentState(); }
    std::string Diagnostics() { return game.Read("diagnostics.txt"); }
};

TEST_F(MessageLoopTest, AToobjMessageThatAScreenSendsBackReachesItsObject) {
    Start();
    Send("cs_floor1hall1");
    Send("toobj_doctor_changestate_subgameish");  // "subgame": any screen sends it up
    EXPECT_EQ(Doctor(), "subgameish");

    Send("subgame_bobblergame");
    ASSERT_EQ(CurrentName(), "bobblergame");
    Send("toobj_doctor_changestate_won");  // "won": a subgame screen sends it up
    EXPECT_EQ(Doctor(), "won");
    EXPECT_EQ(CurrentName(), "bobblergame") << "the subgame goes on";

    // The layer's own message after "floor done", when the next screen is a subgame.
    Send("subgame_won");
    Send("playfloordone");
    Send("subgame_bobblergame");
    EXPECT_EQ(CurrentName(), "bobblergame");
    EXPECT_EQ(Doctor(), "floordone");

    // A subgame's own result still goes up to the layer and ends the subgame.
    Current().HandleMessage("subgame_won", nullptr);
    EXPECT_EQ(CurrentName(), "floor1hall1");
    EXPECT_EQ(Diagnostics(), "");
}

TEST_F(MessageLoopTest, AnyOtherLoopThroughTheLayerIsCutAndReported) {
    Start();
    Send("cs_floor1hall1");
    auto echo = std::make_shared<EchoObject>();
    echo->ObjectName = "echo";
    echo->ObjectType = "button";
    echo->SetParent(Layer().CurrentScreen());
    Current().AddChildObject(echo);
    Send("toscreen_currentscreen_toobj_echo_ping");
    EXPECT_GT(echo->nReceived, 10);
    EXPECT_LE(echo->nReceived, GameLogicLayer::kMaxMessageNesting);
    EXPECT_NE(Diagnostics().find("messages loop through the game logic layer"), std::string::npos) << Diagnostics();
    Current().RemoveChild("echo");

    Send("cs_elevator");  // the layer is itself again
    EXPECT_EQ(CurrentName(), "elevator");
}

TEST_F(MessageLoopTest, ACursorWithoutItsObjectIsReported) {
    Start();
    Send("cursor_scalpel");
    EXPECT_EQ(Layer().CurrentCursor(), "scalpel");
    EXPECT_NE(Diagnostics().find("there is no global object 'scalpelcursor'; no pointer is drawn"), std::string::npos)
        << Diagnostics();
}

}  // namespace
}  // namespace tovrik
