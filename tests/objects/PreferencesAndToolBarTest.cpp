/*
 * Tests how a parent applies a preference line to a child, and how a tools screen lays out,
 * scrolls, adds, removes and forwards tools. It also tests lookups in the global object registry.
 * Objects come from MakeObject and get their states from AddState. A RecordingParent set as Parent
 * collects the messages a screen sends upward, so tests can compare the exact replies.
 */
#include "core/DataError.h"
#include "objects/GlobalRegistries.h"
#include "objects/ScreenObject.h"

#include "EngineFixture.h"
#include "ObjectBuilder.h"

namespace tovrik {
namespace {

using testing::AddState;
using testing::MakeObject;

// The child has three states so a test can see which one a preference line selects.
class PreferencesTest : public testing::EngineFixture {
protected:
    PreferencesTest() : parent(MakeObject("parent", "hall")), child(MakeObject("child")) {
        for (const char* state : {"default", "open", "wide"}) AddState(*child, state);
    }
    std::shared_ptr<GameObject> parent;
    std::shared_ptr<GameObject> child;
};

// With no visible word the child is shown, and a visible value that is not on or off does not show
// it. A path word is skipped. With no state word the child goes to "default", but an unknown state
// leaves it where it was. depth_ sets the parent's depth and never the child's.
TEST_F(PreferencesTest, WordsApplyToTheTargetAndDepthToTheApplier) {
    struct Case {
        const char* line;
        bool visibleBefore;
        bool visible;
        const char* state;
        int16_t x, y, parentDepth;
    };
    const Case cases[] = {
        {"", false, true, "default", 0, 0, 0},
        {"visible_off", true, false, "default", 0, 0, 0},
        {"VISIBLE_ON state_open", false, true, "open", 0, 0, 0},
        {"visible_maybe", false, false, "default", 0, 0, 0},
        {"\\Info\\x.txt xpos_12 ypos_-7 depth_4", true, true, "default", 12, -7, 4},
        {"state_nosuchstate", true, true, "wide", 0, 0, 0},
    };
    for (const Case& c : cases) {
        child->Visible = c.visibleBefore;
        child->xpos = child->ypos = 0;
        parent->m_nDepth = 0;
        // Starting in "wide" makes a move to "default" visible in the result.
        child->ProcessState("wide");
        parent->ApplyPreferences(c.line, child.get());
        EXPECT_EQ(child->Visible, c.visible) << c.line;
        EXPECT_EQ(child->CurrentState(), c.state) << c.line;
        EXPECT_EQ(child->xpos, c.x) << c.line;
        EXPECT_EQ(child->ypos, c.y) << c.line;
        EXPECT_EQ(parent->m_nDepth, c.parentDepth) << c.line;
        EXPECT_EQ(child->m_nDepth, 0) << c.line;
    }
}

// After entering "open", runstate_wide makes "wide" current and leaves "open" in the state queue.
// A coordinate that is not a number throws.
TEST_F(PreferencesTest, RunstateRunsAfterTheStateIsEntered) {
    parent->ApplyPreferences("state_open runstate_wide", child.get());
    EXPECT_EQ(child->CurrentState(), "wide");
    EXPECT_EQ(child->m_colStateQueue, (std::vector<std::string>{"open"}));
    EXPECT_THROW(parent->ApplyPreferences("xpos_far", child.get()), DataError);
}

// A tools screen holding tools and other children, by name; tools end in "tool".
class ToolBarTest : public testing::EngineFixture {
protected:
    std::shared_ptr<ScreenObject> ToolsScreen(std::initializer_list<const char*> names) {
        auto screen = MakeObject<ScreenObject>("tools", "hall");
        screen->m_bToolsScreen = true;
        for (const char* name : names) {
            const std::string text = name;
            // Only names longer than four characters that end in "tool" become tools, so a bare
            // "tool" would be a button.
            const bool tool = text.size() > 4 && text.substr(text.size() - 4) == "tool";
            auto child = MakeObject(name, tool ? "tool" : "button");
            // The qualified call uses GameObject's own AddChildObject, so the layout runs once,
            // explicitly, after all children are added.
            screen->GameObject::AddChildObject(child);
        }
        screen->LayOutToolBar();
        return screen;
    }
    // "x,y" for a shown child, "-" for a hidden one, in children order.
    static std::vector<std::string> Layout(const GameObject& screen) {
        std::vector<std::string> places;
        for (const auto& entry : screen.Children) {
            const GameObject& child = *entry.value;
            places.push_back(child.Visible ? std::to_string(child.xpos) + "," + std::to_string(child.ypos) : "-");
        }
        return places;
    }
    static void Send(GameObject& screen, const std::string& message) {
        screen.HandleMessage(message, nullptr);
    }
    using Places = std::vector<std::string>;
};

// Tools sit in children order at y 500, 85 apart from x 60. The scroll buttons and other non-tools
// are hidden when there are few tools.
TEST_F(ToolBarTest, FewToolsStandInARowAndOthersHide) {
    const auto screen = ToolsScreen({"atool", "left", "btool", "right", "ctool", "dtool"});
    EXPECT_EQ(Layout(*screen), (Places{"60,500", "-", "145,500", "-", "230,500", "315,500"}));
}

// Eight tools with both buttons: left sits at 15 and right at 620, six tools fill 60 to 485, and
// the rest hide. Each inctoolcounter shifts the window by one tool. Messages match in any case,
// and decrementing stops at 0.
TEST_F(ToolBarTest, ManyToolsScrollBetweenTheButtons) {
    const auto screen = ToolsScreen({"left", "right", "t1tool", "t2tool", "t3tool", "t4tool", "t5tool",
                                     "t6tool", "t7tool", "t8tool"});
    EXPECT_EQ(Layout(*screen), (Places{"15,500", "620,500", "60,500", "145,500", "230,500", "315,500", "400,500",
                                       "485,500", "-", "-"}));
    Send(*screen, "inctoolcounter");
    EXPECT_EQ(Layout(*screen), (Places{"15,500", "620,500", "-", "60,500", "145,500", "230,500", "315,500",
                                       "400,500", "485,500", "-"}));
    for (int i = 0; i < 10; ++i) Send(*screen, "inctoolcounter");
    EXPECT_EQ(screen->m_nToolScroll, 5) << "10 children stop the scroll at 5";
    for (int i = 0; i < 10; ++i) Send(*screen, "DECTOOLCOUNTER");
    EXPECT_EQ(screen->m_nToolScroll, 0);
}

// The replies are tool_alreadyhavetool when "scalpel" matches an existing scalpeltool, tool_yes_
// plus the name when the tool is new, and tool_toomany for a screen holding twelve children.
TEST_F(ToolBarTest, AnswersWhetherAToolMayBeAdded) {
    const auto logic = std::make_shared<testing::RecordingParent>(true);
    const auto screen = ToolsScreen({"handtool", "scalpeltool"});
    screen->Parent = logic;
    Send(*screen, "addchild?_scalpel");
    Send(*screen, "addchild?_hammer");
    const auto full = ToolsScreen({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "ltool"});
    full->Parent = logic;
    Send(*full, "addchild?_hammer");
    EXPECT_EQ(logic->messages, (std::vector<std::string>{"tool_alreadyhavetool", "tool_yes_hammer", "tool_toomany"}));
}

// removechildren drops every tool except the hand and the medical book, and non-tools such as
// "left" stay. removeallchildren then drops the book too, so the count goes 4, 3, 2.
TEST_F(ToolBarTest, RemovingToolsKeepsTheHandAndTheBook) {
    const auto screen = ToolsScreen({"handtool", "medicalbooktool", "scalpeltool", "left"});
    Send(*screen, "removechildren");
    EXPECT_EQ(screen->Children.Count(), 3u);
    EXPECT_FALSE(screen->Children.Contains("scalpeltool"));
    Send(*screen, "removeallchildren");
    EXPECT_EQ(screen->Children.Count(), 2u);
    EXPECT_TRUE(screen->Children.Contains("handtool"));
    EXPECT_TRUE(screen->Children.Contains("left"));
}

// On a screen that is not the tools screen, tool_ and startsubgame_ messages go to the parent,
// while runscript_ and toobj_ messages are handled in place.
TEST_F(ToolBarTest, ToolAndSubgameMessagesGoUpExceptRouterOnes) {
    const auto logic = std::make_shared<testing::RecordingParent>(true);
    const auto screen = ToolsScreen({"handtool"});
    screen->m_bToolsScreen = false;
    screen->Parent = logic;
    Send(*screen, "tool_hammer");
    Send(*screen, "startsubgame_bobbler");
    Send(*screen, "runscript_tool");  // stays: the screen runs its scripts
    Send(*screen, "toobj_handtool_showobj_x");
    EXPECT_EQ(logic->messages, (std::vector<std::string>{"tool_hammer", "startsubgame_bobbler"}));
}

// Six tools plus hammer make seven for six slots, so the scroll becomes 1 and hammer takes the
// last slot at 485. addchild_ also attaches a non-tool from the registry, an unknown name adds
// nothing, and the count ends at 8 + 2.
TEST_F(ToolBarTest, AddchildAttachesAGlobalToolAndAddglobalobjScrollsToIt) {
    Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    auto hammer = MakeObject("hammertool", "tool");
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("hammertool", hammer));
    const auto screen = ToolsScreen({"left", "right", "t1tool", "t2tool", "t3tool", "t4tool", "t5tool", "t6tool"});
    Send(*screen, "addglobalobj_hammertool");
    EXPECT_EQ(screen->m_nToolScroll, 1) << "the newest tool comes into view";
    EXPECT_TRUE(hammer->Visible);
    EXPECT_EQ(hammer->xpos, 485);
    auto knob = MakeObject("knob", "key");
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("knob", knob));
    Send(*screen, "addchild_knob");
    Send(*screen, "addchild_nosuchthing");
    EXPECT_EQ(screen->Children.Count(), 10u);
    EXPECT_EQ(knob->GetParent().get(), screen.get());
}

// Lookups ignore case, and they report nothing when the registry is absent or while
// g_bReleasingObjects is set.
TEST_F(ToolBarTest, GlobalObjectExistsIgnoresCaseAndNotWhileReleasing) {
    EXPECT_FALSE(GlobalObjectExists("doctor")) << "no registry yet";
    Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("doctor", MakeObject("doctor", "doctor")));
    EXPECT_TRUE(GlobalObjectExists("Doctor"));
    EXPECT_EQ(FindGlobalObject("DOCTOR")->ObjectName, "doctor");
    Globals().g_bReleasingObjects = true;
    EXPECT_FALSE(GlobalObjectExists("doctor"));
}

}  // namespace
}  // namespace tovrik
