/*
 * Tests of the verbs a game object handles in HandleMessage. Each message is sent to a room whose
 * parent is a RecordingParent acting as the game logic layer, and the room has a patient child and
 * a button child. Each test sends text messages and then checks the children's states, visibility
 * and last action, or which messages the room passed up to its parent. All three objects start in
 * default. An empty global object registry is installed, so verbs that look up globals find none
 * unless a test adds one.
 */
#include "EngineFixture.h"
#include "ObjectBuilder.h"

namespace tovrik {
namespace {

using testing::AddState;
using testing::MakeObject;

// A room under a recording parent, with a patient "doghouse" and a button "door".
class MessagesTest : public testing::EngineFixture {
protected:
    MessagesTest()
        : logic(std::make_shared<testing::RecordingParent>(true)),
          room(MakeObject("room", "hall")),
          doghouse(MakeObject("doghouse", "patient")),
          door(MakeObject("door", "button")) {
        for (const char* state : {"default", "better1", "help"}) {
            AddState(*room, state);
            AddState(*doghouse, state);
            AddState(*door, state);
        }
        room->Parent = logic;
        room->AddChildObject(doghouse);
        room->AddChildObject(door);
        for (const auto& object : {room, doghouse, door}) object->ProcessState("default");
        Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    }
    void Send(const std::string& message) {
        room->HandleMessage(message, nullptr);
    }

    std::shared_ptr<testing::RecordingParent> logic;
    std::shared_ptr<GameObject> room, doghouse, door;
};

TEST_F(MessagesTest, VerbsActOnChildrenAndForwardAsTheirRowSays) {
    struct Case {
        const char* message;
        bool forwarded;
    };
    // Each row says whether the message reaches the parent after the room has acted. The hide
    // verbs are forwarded and the show verbs are not, unknown verbs like whatever_x go up, and
    // empty or underscore-only text is dropped.
    const Case cases[] = {
        {"hideobj_DOOR", true},        {"showobj_door", false},     {"hidetype_patient", true},
        {"showtype_patient", false},   {"cs_floor1hall1", true},    {"CS_Room", true},
        {"toscreen_hall", true},       {"specialeffect_x", false},  {"getcoords", false},
        {"whatever_x", true},          {"", false},                 {"__", false},
        {"toobj_nobody_showobj_x", false}, {"totype_patient", false}, {"focus", true},
    };
    for (const Case& c : cases) {
        logic->messages.clear();
        Send(c.message);
        EXPECT_EQ(logic->messages.size(), c.forwarded ? 1u : 0u) << c.message;
    }
    // Each hide is followed by its show, so both children end visible. DOOR and door name the same
    // child.
    EXPECT_TRUE(door->Visible);
    EXPECT_TRUE(doghouse->Visible);
}

TEST_F(MessagesTest, ForwardingVerbsReachChildrenByNameAndType) {
    // Type and object names match without regard to case. runstate keeps the earlier default in
    // the door's state queue.
    Send("totype_PATIENT_changestate_better1");
    EXPECT_EQ(doghouse->CurrentState(), "better1");
    Send("toobj_door_runstate_help");
    EXPECT_EQ(door->CurrentState(), "help");
    EXPECT_EQ(door->m_colStateQueue, (std::vector<std::string>{"default"}));

    auto doctor = MakeObject("doctor", "doctor");
    AddState(*doctor, "default");
    AddState(*doctor, "help");
    doctor->ProcessState("default");
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("doctor", doctor));
    Send("toobj_doctor_runstate_help");
    EXPECT_EQ(doctor->CurrentState(), "help") << "with no child of that name the global doctor hears it";

    // turnofftype hides the button, and turnontype both shows it and turns it on.
    Send("turnofftype_button");
    EXPECT_FALSE(door->Visible);
    Send("turnontype_button");
    EXPECT_TRUE(door->Visible);
    EXPECT_TRUE(door->ObjectOn);
}

TEST_F(MessagesTest, RemoveobjForwardsOnlyWhenNothingWasRemoved) {
    // Removal matches Door to door and is not forwarded. Removing an absent child instead passes
    // the message up unchanged.
    Send("removeobj_Door");
    EXPECT_FALSE(room->Children.Contains("door"));
    EXPECT_TRUE(logic->messages.empty());
    Send("removeobj_door");
    EXPECT_EQ(logic->messages, (std::vector<std::string>{"removeobj_door"}));
}

TEST_F(MessagesTest, StateVerbsAndTheirScriptForms) {
    Send("changestate_better1");
    EXPECT_EQ(room->CurrentState(), "better1");
    Send("processstate_default");
    EXPECT_EQ(room->CurrentState(), "default");
    Send("incrementstate");
    EXPECT_EQ(room->CurrentState(), "better1");
    // rundoctorstate goes to the parent as a toobj message for the doctor. The state it names
    // joins the room's current state, better1, with its name, room.
    Send("rundoctorstate");
    EXPECT_EQ(logic->messages, (std::vector<std::string>{"toobj_doctor_runstate_better1room"}));
    // A name absent from the global registry adds no child.
    Send("addglobalobj_nobody");
    EXPECT_EQ(room->Children.Count(), 2u);
}

TEST_F(MessagesTest, UseractionIsABroadcastDownTheTree) {
    room->xpos = 10;
    room->ypos = 10;
    doghouse->Visible = false;
    // The room stands at (10, 10) when the click is broadcast.
    Send("useraction_handmouseclick");
    EXPECT_EQ(room->m_strLastAction, "handmouseclick");
    EXPECT_EQ(door->m_strLastAction, "nothandmouseclick") << "the child hears (-11, -11): a position, off the door";
    EXPECT_EQ(doghouse->m_strLastAction, "") << "an invisible child hears nothing";
}

}  // namespace
}  // namespace tovrik
