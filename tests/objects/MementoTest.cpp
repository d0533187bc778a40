/*
 * Tests of object mementos. A room with a patient child is captured with CreateMemento, written as
 * CRLF text records, read back with LoadFromFile and applied with LoadMemento. Each record holds a
 * name, a state, x, y and visibility, and its child records are nested between begin and end
 * lines. LoadFromFile starts at the name line, so the caller must already have read the record's
 * own begin line. Bad numbers, bad Booleans, a missing end and nesting past kMaxNesting throw
 * DataError. Duplicate child names and links that would make an object its own descendant are only
 * added to the fixture's reports.
 */
#include "core/DataError.h"
#include "core/TextStream.h"
#include "objects/GameObjectMemento.h"

#include "EngineFixture.h"
#include "ObjectBuilder.h"

namespace tovrik {
namespace {

using testing::AddState;
using testing::MakeObject;

class MementoTest : public testing::EngineFixture {
protected:
    // The patient gets the three states the tests switch between. The room is put into default
    // before the patient is attached, and its memento later records that state.
    MementoTest() : room(MakeObject("room", "hall")), patient(MakeObject("doghouse", "patient")) {
        for (const char* state : {"default", "better1", "better1-owww"}) AddState(*patient, state);
        AddState(*room, "default");
        room->ProcessState("default");
        room->AddChildObject(patient);
    }
    // Writes through a real TextStream into a temporary directory and returns the file's bytes, so
    // tests compare the exact text, CRLF endings included.
    static std::string Text(const GameObjectMemento& memento) {
        testing::TempDirectory dir;
        auto out = TextStream::Open(dir.Path() / "m.txt", IOMode::ForWriting, "m");
        EXPECT_TRUE(memento.SaveToFile(*out));
        out->Close();
        return dir.Read("m.txt");
    }
    std::shared_ptr<GameObject> room;
    std::shared_ptr<GameObject> patient;
};

TEST_F(MementoTest, TextFormNestsChildrenAndReadsBack) {
    patient->ProcessState("better1");
    patient->xpos = 120;
    patient->ypos = -4;
    patient->Visible = false;
    GameObjectMemento memento;
    room->CreateMemento(memento);
    const std::string text = Text(memento);
    // The patient's record, with 120, -4 and False, sits inside the room's record before the
    // room's closing end. Visibility is written as True or False.
    EXPECT_EQ(text,
              "begin\r\nroom\r\ndefault\r\n0\r\n0\r\nTrue\r\n"
              "begin\r\ndoghouse\r\nbetter1\r\n120\r\n-4\r\nFalse\r\nend\r\n"
              "end\r\n");

    // The saved text is read as if it came from a user data file.
    auto in = TextStream::FromText(text, "\\userdata.txt");
    in->ReadLine();  // "begin" belongs to the reader before
    GameObjectMemento read;
    read.LoadFromFile(*in);
    // A round trip must give back the saved text byte for byte.
    EXPECT_EQ(Text(read), text);
    // GetObjHeader gets a fresh stream from the very start, begin line included, and yields the
    // top object's name.
    auto header = TextStream::FromText(text, "\\userdata.txt");
    EXPECT_EQ(GameObject::GetObjHeader(*header), "room");
}

TEST_F(MementoTest, ReadsFromAfterTheBeginLine) {
    // Visibility -1 is read as true and lower-case false as false. The child closes with END in
    // capitals, so the end marker matches without regard to case.
    auto in = TextStream::FromText("begin\r\nroom\r\ndefault\r\n3\r\n4\r\n-1\r\nbegin\r\nkid\r\nx\r\n0\r\n0\r\nfalse\r\nEND\r\nend\r\n",
                                   "\\userdata.txt");
    in->ReadLine();
    GameObjectMemento memento;
    memento.LoadFromFile(*in);
    EXPECT_EQ(memento.m_strObjectName, "room");
    EXPECT_EQ(memento.m_nCurrentX, 3);
    EXPECT_TRUE(memento.m_bIsVisible) << "a number is a Boolean too";
    ASSERT_EQ(memento.m_ptrMementoChildren.Count(), 1u);
    // Children are found by name without regard to case: kid is looked up as KID.
    EXPECT_FALSE((*memento.m_ptrMementoChildren.Find("KID"))->m_bIsVisible);
    // Reading stops right after the outer end line.
    EXPECT_TRUE(in->AtEndOfStream());

    // Each text starts at the name line. The first has a word where x belongs, the second a
    // visibility that is neither a number nor True or False, and the third has no closing end.
    const char* broken[] = {
        "room\r\ndefault\r\nleft\r\n0\r\nTrue\r\nend\r\n",
        "room\r\ndefault\r\n0\r\n0\r\nmaybe\r\nend\r\n",
        "room\r\ndefault\r\n0\r\n0\r\nTrue\r\n",
    };
    for (const char* text : broken) {
        auto stream = TextStream::FromText(text, "\\userdata.txt");
        GameObjectMemento bad;
        EXPECT_THROW(bad.LoadFromFile(*stream), DataError) << text;
    }

    // Two children of one name: the first is kept, the second reported, and the rest read on.
    auto twice = TextStream::FromText(
        "room\r\ndefault\r\n0\r\n0\r\nTrue\r\nbegin\r\nkid\r\nx\r\n0\r\n0\r\nTrue\r\nend\r\n"
        "begin\r\nKid\r\ny\r\n0\r\n0\r\nTrue\r\nend\r\nbegin\r\nother\r\nz\r\n0\r\n0\r\nTrue\r\nend\r\nend\r\n",
        "\\userdata.txt");
    // kid and Kid count as one name. Only the first, with state x, is kept and one report is
    // added. other is still read and the final end is consumed.
    GameObjectMemento kept;
    kept.LoadFromFile(*twice);
    ASSERT_EQ(kept.m_ptrMementoChildren.Count(), 2u);
    EXPECT_EQ((*kept.m_ptrMementoChildren.Find("kid"))->m_strCurrentState, "x");
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(twice->AtEndOfStream());
}

// The memento keeps the state a run state returns to, better1, not the running better1-owww.
TEST_F(MementoTest, RecordsTheReturnStateOfARunState) {
    patient->ProcessState("better1");
    patient->RunState("better1-owww");
    GameObjectMemento memento;
    patient->CreateMemento(memento);
    EXPECT_EQ(memento.m_strCurrentState, "better1");
}

// A memento child the fresh tree lacks is looked up among the global objects. HammerTool matches
// hammertool without regard to case and is attached as a second child, taking the memento's x and
// name. nobody is neither a child nor a global, so it adds nothing.
TEST_F(MementoTest, LoadingAttachesGlobalsTheTreeHadGained) {
    Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    auto hammer = MakeObject("hammertool", "tool");
    AddState(*hammer, "default");
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("hammertool", hammer));

    GameObjectMemento memento;
    room->CreateMemento(memento);
    auto tool = std::make_shared<GameObjectMemento>();
    tool->m_strObjectName = "HammerTool";
    tool->m_strCurrentState = "default";
    tool->m_nCurrentX = 60;
    tool->m_bIsVisible = true;
    ASSERT_TRUE(memento.AddChild(tool));
    auto stranger = std::make_shared<GameObjectMemento>();
    stranger->m_strObjectName = "nobody";
    ASSERT_TRUE(memento.AddChild(stranger));
    (*memento.m_ptrMementoChildren.Find("doghouse"))->m_strCurrentState = "better1";

    // The fresh tree has the same room and patient but no current state, so the patient's better1
    // can only come from the memento.
    const auto fresh = MakeObject("room", "hall");
    AddState(*fresh, "default");
    const auto freshPatient = MakeObject("doghouse", "patient");
    AddState(*freshPatient, "better1");
    fresh->AddChildObject(freshPatient);
    fresh->LoadMemento(memento);
    EXPECT_EQ(freshPatient->CurrentState(), "better1");
    ASSERT_EQ(fresh->Children.Count(), 2u);
    // Item is 1-based: item 2 is the child appended after the patient.
    EXPECT_EQ(fresh->Children.Item(2)->get(), hammer.get());
    EXPECT_EQ(hammer->xpos, 60);
    EXPECT_EQ(hammer->ObjectName, "HammerTool") << "the memento's name is taken";
}

// One record nested in the other, depth levels below the top one.
std::string NestedRecords(int depth) {
    // Each level adds begin and a kid record, and depth+1 end lines close the levels and the top.
    // For depth 2 that is two begin lines and three end lines.
    std::string text = "top\r\ndefault\r\n0\r\n0\r\nTrue\r\n";
    for (int i = 0; i < depth; ++i) text += "begin\r\nkid\r\ndefault\r\n0\r\n0\r\nTrue\r\n";
    for (int i = 0; i <= depth; ++i) text += "end\r\n";
    return text;
}

// Exactly kMaxNesting levels must load to the end. Both one level more and 30000 levels must end
// in DataError, and the error message names 100 as the limit.
TEST_F(MementoTest, NestingBeyondTheLimitIsADataErrorNotAStackOverflow) {
    auto fine = TextStream::FromText(NestedRecords(GameObjectMemento::kMaxNesting), "\\userdata.txt");
    GameObjectMemento read;
    read.LoadFromFile(*fine);
    EXPECT_TRUE(fine->AtEndOfStream());

    for (int depth : {GameObjectMemento::kMaxNesting + 1, 30000}) {
        auto deep = TextStream::FromText(NestedRecords(depth), "\\userdata.txt");
        GameObjectMemento bad;
        try {
            bad.LoadFromFile(*deep);
            ADD_FAILURE() << depth << " levels were read";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("nested more than 100 deep"), std::string::npos) << error.what();
        }
    }
}

// Both the room and hammertool are global objects, so the saved text below can name either as a
// child.
TEST_F(MementoTest, AnObjectIsNeverMadeItsOwnDescendant) {
    Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    auto hammer = MakeObject("hammertool", "tool");
    AddState(*hammer, "default");
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("hammertool", hammer));
    ASSERT_TRUE(Globals().g_colGlobalObjects->Add("room", room));

    // A saved game that lists the tool as its own child, and the room inside the tool.
    auto text = TextStream::FromText(
        "room\r\ndefault\r\n0\r\n0\r\nTrue\r\n"
        "begin\r\nhammertool\r\ndefault\r\n60\r\n500\r\nTrue\r\n"
        "begin\r\nhammertool\r\ndefault\r\n0\r\n0\r\nTrue\r\nend\r\n"
        "begin\r\nroom\r\ndefault\r\n0\r\n0\r\nTrue\r\nend\r\n"
        "end\r\nend\r\n",
        "\\userdata.txt");
    GameObjectMemento memento;
    memento.LoadFromFile(*text);
    // The room gets hammertool back as a child. Two links would close a loop, hammertool under
    // itself and the room under hammertool, and each is refused with a report.
    room->LoadMemento(memento);
    ASSERT_EQ(room->Children.Count(), 2u) << "the tool comes back as the room's child";
    EXPECT_TRUE(hammer->Children.Empty()) << "but not as its own child, nor with the room below it";
    EXPECT_EQ(reports.size(), 2u);
    room->TurnOn();  // ends: the tree has no loop
    EXPECT_TRUE(hammer->ObjectOn);
    room->TurnOff();

    // Adding by message or by code is refused the same way.
    reports.clear();
    // Direct AddChildObject calls get the same check. Both the room under itself and the room
    // under its own child are refused and reported, and both child lists stay as they were.
    room->AddChildObject(room);
    hammer->AddChildObject(room);
    EXPECT_TRUE(hammer->Children.Empty());
    EXPECT_EQ(room->Children.Count(), 2u);
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace tovrik
