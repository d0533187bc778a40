/*
 * Tests of the object factory. Each CreateObjectFromHeader call reads a header and the data,
 * state, frame, region, sound and children files it names. Children files name further headers or
 * global objects. The call returns the top object, or null with a report. SetUp copies the objects
 * fixture, writes the pictures and tone it refers to, registers playareasquare as a type that
 * builds nothing, and loads the doctor into a fresh global registry. Tests cover fields, turning
 * on and off, bad files, loops, depth and object-count limits, shared pictures and surfaces, and
 * the stable+0 line that ends the game.
 */
#include "audio/support/WmaWriter.h"
#include "core/GameEnded.h"
#include "graphics/ColorConversion.h"
#include "image/Bitmap.h"
#include "objects/ButtonObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/ObjectFactory.h"
#include "objects/PatientObject.h"
#include "objects/PictureSurfaces.h"
#include "objects/ScreenObject.h"
#include "objects/SoundState.h"
#include "platform/GameWindow.h"
#include "platform/RenderSurface.h"

#include "EngineFixture.h"

#include <chrono>
#include <filesystem>
#include <typeinfo>

namespace tovrik {
namespace {

using image::Bitmap;
using image::Rgb;

// The fixture "objects": a hall screen with a door button (regions, a nested key), a patient
// without a picture, the global doctor from a "GlobalObject" line, a line naming no global object
// and a header of a type that makes no object.
class ObjectLoadingTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        CopyFixture("objects");
        Bitmap hall(800, 600);
        hall.Fill({0, 0, 800, 600}, Rgb{40, 120, 200});
        ASSERT_TRUE(platform->pictures->SaveBmp(hall, (game.Path() / "Info/Hall/floor1hall1.bmp").string()));
        // The door picture is grey with a brown 80x120 block at (100, 50), the area the door's
        // frames cover.
        Bitmap door(200, 200);
        door.Fill({0, 0, 200, 200}, Rgb{200, 200, 200});
        door.Fill(image::PixelRect::FromSize(100, 50, 80, 120), Rgb{150, 75, 0});
        ASSERT_TRUE(platform->pictures->SaveBmp(door, (game.Path() / "Info/Hall/Hall.bmp").string()));
        testing::WriteToneWma(game.Path() / "Info/Hall/floor1hall1.wma", {.dSeconds = 0.3});

        // The subgames make this play-area type known as one that builds nothing; this layer's tests stand in.
        RegisterObjectKind("playareasquare", nullptr);
        // The bitmap path is used unless a test sets up a window and turns g_bDirectX on.
        Globals().g_bDirectX = false;
        Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
        // The doctor must be in the global registry before any children file names
        // GlobalObject_doctor.
        doctor = CreateObjectFromHeader("\\Info\\GlobalReferences\\Doctor.txt", {});
        ASSERT_TRUE(doctor);
        ASSERT_TRUE(Globals().g_colGlobalObjects->Add("doctor", doctor));
    }

    std::shared_ptr<GameObject> doctor;
};

// Names in the order the children were added.
std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (const auto& entry : object.Children) names.push_back(entry.value->ObjectName);
    return names;
}

// The kinds are open: a type string registered from outside the factory builds its kind from a header,
// registering it again changes what it builds, one registered without a maker builds nothing quietly,
// and one nobody registered is reported.
TEST_F(ObjectLoadingTest, HeadersBuildTheKindOfTheirRegisteredTypeString) {
    // Two distinct kinds, so typeid tells which maker built an object.
    struct FirstKind final : GameObject {};
    struct SecondKind final : GameObject {};
    const auto header = [this](const std::string& name, const std::string& type) {
        // A minimal header: the type, the name, four numeric lines, nothing for the data and
        // children files, then an empty line.
        game.Write("Info/Kinds/" + name + ".txt", type + "\r\n" + name + "\r\n0\r\n0\r\n0\r\n0\r\nnothing\r\nnothing\r\n\r\n");
        return "\\Info\\Kinds\\" + name + ".txt";
    };
    RegisterObjectKind("TestKind", [] { return std::shared_ptr<GameObject>(std::make_shared<FirstKind>()); });
    const std::shared_ptr<GameObject> first = CreateObjectFromHeader(header("first", "testkind"), {});
    ASSERT_TRUE(first);
    EXPECT_EQ(typeid(*first), typeid(FirstKind));
    EXPECT_EQ(first->ObjectName, "first");
    // Type strings match without regard to case. TESTKIND replaces the maker registered as
    // TestKind, so the next testkind header builds SecondKind.
    RegisterObjectKind("TESTKIND", [] { return std::shared_ptr<GameObject>(std::make_shared<SecondKind>()); });
    const std::shared_ptr<GameObject> second = CreateObjectFromHeader(header("second", "testkind"), {});
    ASSERT_TRUE(second);
    EXPECT_EQ(typeid(*second), typeid(SecondKind));

    RegisterObjectKind("quietkind", nullptr);
    reports.clear();
    EXPECT_FALSE(CreateObjectFromHeader(header("quiet", "quietkind"), {}));
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_FALSE(CreateObjectFromHeader(header("unknown", "nokind"), {}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("unknown.txt:1: 'nokind' is no type of object"), std::string::npos) << reports[0];
}

TEST_F(ObjectLoadingTest, BuildsTheTreeFieldByField) {
    // The path is spelled in mixed case, and the loader keeps that spelling in the current
    // directory and picture name.
    const std::shared_ptr<GameObject> hall = CreateObjectFromHeader("\\info\\HALL\\hall.TXT", {});
    ASSERT_TRUE(hall);
    EXPECT_TRUE(dynamic_cast<ScreenObject*>(hall.get()));
    EXPECT_EQ(hall->ObjectName, "floor1hall1");
    EXPECT_EQ(hall->m_strCurrentDirectory, "\\info\\HALL\\");
    EXPECT_EQ(hall->PictureName, "\\info\\HALL\\floor1hall1.bmp");
    EXPECT_EQ(hall->width, 800);
    EXPECT_EQ(hall->height, 600);
    EXPECT_EQ(hall->CurrentState(), "default");
    EXPECT_FALSE(hall->ObjectOn);
    EXPECT_EQ(hall->m_nDepth, 3) << "a depth word on a children line sets the parent's depth";
    EXPECT_TRUE(hall->Verify());

    // Frames, animations and sounds are found by name without regard to case, as lamp2 is found as
    // LAMP2.
    const AnimationFrame& lamp1 = **hall->m_colFrames.Find("lamp1");
    EXPECT_TRUE(lamp1.IsVirt);
    EXPECT_EQ(lamp1.RegionName, "nothing");
    EXPECT_EQ(lamp1.ScreenX, -5);
    EXPECT_EQ(lamp1.ScreenY, -1);
    const AnimationFrame& lamp2 = **hall->m_colFrames.Find("LAMP2");
    EXPECT_EQ(lamp2.ScreenX, -1);
    EXPECT_EQ(lamp2.FrameSetWidth, 200);
    EXPECT_EQ(lamp2.ScreenY, 10);
    EXPECT_EQ(lamp2.FrameSetHeight, 100);
    const AnimationState& glowing = **hall->m_colAnimations.Find("glowing");
    EXPECT_EQ(glowing.Interval, 50);
    EXPECT_TRUE(glowing.GetLoopState());
    EXPECT_EQ(glowing.GetCurrAnimationPos(), (std::vector<std::string>{"wall"}));
    const SoundState& hum = **hall->m_colSoundStates.Find("hum");
    EXPECT_EQ(hum.Sound, "\\info\\HALL\\floor1hall1.wma") << "a .wav in the data plays the .wma";
    EXPECT_TRUE(hum.IsValid());

    // Children keep the order of the children file, and the global doctor comes last.
    EXPECT_EQ(ChildNames(*hall), (std::vector<std::string>{"door", "doghouse", "doctor"}));

    const auto& door = **hall->Children.Find("DOOR");
    EXPECT_TRUE(dynamic_cast<const ButtonObject*>(&door));
    EXPECT_EQ(door.xpos, 100) << "the children line comes after the header's own preferences";
    EXPECT_EQ(door.ypos, 200);
    EXPECT_EQ(door.width, 80);
    EXPECT_EQ(door.height, 120);
    EXPECT_EQ(door.PictureName, "\\info\\HALL\\Hall.bmp");
    ASSERT_TRUE(door.m_colRegions.Find("doorframe"));
    EXPECT_EQ(door.m_colRegions.Find("doorframe")->size(), 2u);
    EXPECT_EQ(door.CurrentState(), "default");
    ASSERT_EQ(ChildNames(door), (std::vector<std::string>{"knob"}));
    // Item is 1-based; the knob is the door's only child.
    const auto& knob = **door.Children.Item(1);
    EXPECT_TRUE(dynamic_cast<const ButtonObject*>(&knob)) << "the type \"KEY\" makes a button";
    EXPECT_EQ(knob.ypos, 7);
    EXPECT_EQ(knob.width, 800) << "no picture: the size of the screen";
    EXPECT_EQ(knob.height, 600);

    const auto& doghouse = **hall->Children.Find("doghouse");
    EXPECT_TRUE(dynamic_cast<const PatientObject*>(&doghouse));
    EXPECT_EQ(doghouse.CurrentState(), "better1");
    EXPECT_FALSE(doghouse.Visible);
    EXPECT_EQ(doghouse.m_nDepth, 2) << "header numbers are floored";
    EXPECT_TRUE(doghouse.m_bNoPicture);
    EXPECT_EQ(doghouse.PictureName, "nothing");
    EXPECT_EQ(doghouse.width, 800);

    // The global doctor is attached as the same object held in the registry.
    EXPECT_EQ(hall->Children.Find("doctor")->get(), doctor.get());
    EXPECT_FALSE(doctor->Visible);
    EXPECT_EQ(doctor->CurrentState(), "default");

    // The header whose type builds nothing is left out without a report.
    ASSERT_EQ(reports.size(), 1u) << "only the missing global object is reported";
    EXPECT_NE(reports[0].find("GlobalObject_nobody"), std::string::npos) << reports[0];
    EXPECT_TRUE(messageBoxes->shown.empty());
}

TEST_F(ObjectLoadingTest, TurningOnReachesEveryChildAndStartsStates) {
    // Animated objects are tracked by timer id, so the registry must exist before anything is
    // turned on.
    Globals().g_colAnimatedObjects = std::make_unique<AnimatedObjects>();
    const std::shared_ptr<GameObject> hall = CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {});
    ASSERT_TRUE(hall);
    hall->TurnOn();
    EXPECT_TRUE(doctor->ObjectOn);
    EXPECT_EQ(doctor->GetParent().get(), hall.get());
    EXPECT_EQ(hall->TimerID, 0) << "a one-frame animation needs no timer";

    // Switching to glow gives the hall a timer, entered in the registry, and hum plays.
    hall->ProcessState("glow");
    EXPECT_NE(hall->TimerID, 0);
    EXPECT_TRUE(Globals().g_colAnimatedObjects->Contains(hall->TimerID));
    EXPECT_TRUE(hall->QuerySoundState("hum")->IsPlaying());

    // Turning off releases the timer, empties the registry and reaches the global doctor as well.
    hall->TurnOff();
    EXPECT_EQ(hall->TimerID, 0);
    EXPECT_TRUE(Globals().g_colAnimatedObjects->Empty());
    EXPECT_FALSE(doctor->ObjectOn);
}

TEST_F(ObjectLoadingTest, BadDataLeavesOneObjectOutWithItsPlace) {
    // Each file is bad in one way: a word where a number belongs, three lines where more are
    // needed, a preference with a non-number value, or one state given twice in different case.
    game.Write("Info/Bad/Bad.txt", "hall\r\nbad\r\nten\r\n0\r\n0\r\n0\r\nnothing\r\nnothing\r\n\r\n");
    game.Write("Info/Bad/Short.txt", "hall\r\nshort\r\n0\r\n");
    game.Write("Info/Bad/Pos.txt", "hall\r\npos\r\n0\r\n0\r\n0\r\n0\r\nnothing\r\nnothing\r\nxpos_left\r\n");
    game.Write("Info/Bad/Twice.txt",
               "hall\r\ntwice\r\n0\r\n0\r\n0\r\n0\r\n<CurrentDirectory>\\TwiceData.txt\r\nnothing\r\n\r\n");
    game.Write("Info/Bad/TwiceData.txt", "<CurrentDirectory>\\TwiceStates.txt\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    game.Write("Info/Bad/TwiceStates.txt", "a\r\nnothing\r\nnothing\r\nnothing\r\n0\r\n0\r\nA\r\nnothing\r\nnothing\r\nnothing\r\n0\r\n0\r\n");
    // The parent's children file names the bad header and a file that does not exist.
    game.Write("Info/Bad/Children.txt",
               "hall\r\nparent\r\n0\r\n0\r\n0\r\n0\r\n<CurrentDirectory>\\Empty.txt\r\n<CurrentDirectory>\\Kids.txt\r\n\r\n");
    game.Write("Info/Bad/Empty.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    game.Write("Info/Bad/Kids.txt", "<CurrentDirectory>\\Bad.txt\r\n<CurrentDirectory>\\Missing.txt\r\n");

    const std::pair<const char*, const char*> cases[] = {
        {"\\Info\\Bad\\Bad.txt", "\\Info\\Bad\\Bad.txt:3: 'ten' is not a number"},
        {"\\Info\\Bad\\Short.txt", "\\Info\\Bad\\Short.txt:4: the file ends too early"},
        {"\\Info\\Bad\\Pos.txt", "\\Info\\Bad\\Pos.txt:9: preference 'xpos_left': 'left' is not a number"},
        {"\\Info\\Bad\\Twice.txt", "TwiceStates.txt:12: the state 'A' is there twice"},
    };
    // Clearing per case lets each bad file be held to exactly one report.
    for (const auto& [header, report] : cases) {
        reports.clear();
        EXPECT_FALSE(CreateObjectFromHeader(header, {})) << header;
        ASSERT_EQ(reports.size(), 1u) << header << ": " << ::testing::PrintToString(reports);
        EXPECT_NE(reports[0].find(report), std::string::npos) << reports[0];
    }

    reports.clear();
    // Both children are left out but the parent loads. The absent file is announced in a message
    // box.
    const std::shared_ptr<GameObject> parent = CreateObjectFromHeader("\\Info\\Bad\\Children.txt", {});
    ASSERT_TRUE(parent) << "a bad child leaves only the child out";
    EXPECT_TRUE(parent->Children.Empty());
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].text, "File \\Info\\Bad\\Missing.txt not found");
}

TEST_F(ObjectLoadingTest, LoopsOfChildrenFilesAndDeepNestingLeaveTheChildOut) {
    // A header whose children file names the header itself, a pair of screens that name each other
    // (one spelled differently), and a chain deeper than the nesting limit.
    const auto header = [](const std::string& name, const std::string& children) {
        // A header with an empty data file and the given children file.
        return "hall\r\n" + name + "\r\n0\r\n0\r\n0\r\n0\r\n<CurrentDirectory>\\Empty.txt\r\n" + children +
               "\r\n\r\n";
    };
    game.Write("Info/Loop/Empty.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    game.Write("Info/Loop/Self.txt", header("self", "<CurrentDirectory>\\SelfKids.txt"));
    game.Write("Info/Loop/SelfKids.txt", "<CurrentDirectory>\\Self.txt\r\n");
    game.Write("Info/Loop/A.txt", header("a", "<CurrentDirectory>\\AKids.txt"));
    game.Write("Info/Loop/AKids.txt", "<CurrentDirectory>\\B.txt\r\n");
    game.Write("Info/Loop/B.txt", header("b", "<CurrentDirectory>\\BKids.txt"));
    // B's line names A again with a . segment, different case and a trailing visible_off word, and
    // the loop must still be seen.
    game.Write("Info/Loop/BKids.txt", "\\INFO\\loop\\.\\a.TXT visible_off\r\n");
    // The header itself once more with NUL bytes after its name, which the system would read as the
    // same file.
    game.Write("Info/Loop/Nul.txt", header("nul", "<CurrentDirectory>\\NulKids.txt"));
    game.Write("Info/Loop/NulKids.txt", "<CurrentDirectory>\\Nul.txt" + std::string(3, '\0') + "\r\n");
    // The chain runs five headers past the nesting limit.
    const int chain = static_cast<int>(kMaxObjectNesting) + 5;
    for (int i = 0; i < chain; ++i) {
        const std::string kids = "\\Info\\Deep\\Kids" + std::to_string(i) + ".txt";
        game.Write("Info/Deep/D" + std::to_string(i) + ".txt", header("d" + std::to_string(i), kids));
        game.Write("Info/Deep/Kids" + std::to_string(i) + ".txt",
                   "\\Info\\Deep\\D" + std::to_string(i + 1) + ".txt\r\n");
    }
    game.Write("Info/Deep/Empty.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    // The last header names no children file.
    game.Write("Info/Deep/D" + std::to_string(chain) + ".txt", header("last", "nothing"));

    const std::shared_ptr<GameObject> self = CreateObjectFromHeader("\\Info\\Loop\\Self.txt", {});
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->Children.Empty());
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("\\Info\\Loop\\SelfKids.txt:1: "), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("loop of children files"), std::string::npos) << reports[0];

    reports.clear();
    // A keeps B; B's line back to A is cut with one report.
    const std::shared_ptr<GameObject> a = CreateObjectFromHeader("\\Info\\Loop\\A.txt", {});
    ASSERT_TRUE(a);
    EXPECT_EQ(ChildNames(*a), std::vector<std::string>{"b"});
    EXPECT_TRUE((*a->Children.Find("b"))->Children.Empty()) << "the loop back to a is cut";
    EXPECT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);

    reports.clear();
    const std::shared_ptr<GameObject> nul = CreateObjectFromHeader("\\Info\\Loop\\Nul.txt", {});
    ASSERT_TRUE(nul);
    EXPECT_TRUE(nul->Children.Empty());
    EXPECT_FALSE(reports.empty());

    reports.clear();
    const std::shared_ptr<GameObject> top = CreateObjectFromHeader("\\Info\\Deep\\D0.txt", {});
    ASSERT_TRUE(top);
    size_t depth = 0;
    // Follows the first child down until an object has none, counting the links.
    for (const GameObject* object = top.get(); !object->Children.Empty(); object = object->Children.Item(1)->get()) {
        ++depth;
    }
    EXPECT_EQ(depth, kMaxObjectNesting - 1) << "the tree stops at the limit";
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("more than 32 deep"), std::string::npos) << reports[0];
    // Turning the cut tree on and off must still end.
    top->TurnOn();
    top->TurnOff();
}

// The object and everything below it.
size_t CountObjects(const GameObject& top) {
    // An explicit stack keeps the count independent of how deep the tree is.
    size_t objects = 0;
    std::vector<const GameObject*> pending{&top};
    while (!pending.empty()) {
        const GameObject* object = pending.back();
        pending.pop_back();
        ++objects;
        for (const auto& entry : object->Children) pending.push_back(entry.value.get());
    }
    return objects;
}

TEST_F(ObjectLoadingTest, ChildrenFilesThatMultiplyStopAtTheObjectLimit) {
    // Every level names two headers, each of which names the same two of the next level: A0 would make
    // 65,535 objects, A3 makes 8,191.
    const int levels = 15;
    const auto header = [](const std::string& name, const std::string& children) {
        return "hall\r\n" + name + "\r\n0\r\n0\r\n0\r\n0\r\n\\Info\\Fan\\Empty.txt\r\n" + children + "\r\n\r\n";
    };
    game.Write("Info/Fan/Empty.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    // Level n's A and B both name Kids n, which names A and B of level n+1, and level 15 names no
    // children file. A header of level k therefore makes 2^(16-k)-1 objects: 65535 for A0, 8191
    // for A3, 3 for A14.
    for (int level = 0; level <= levels; ++level) {
        const std::string n = std::to_string(level);
        const std::string next = std::to_string(level + 1);
        const std::string kids = level == levels ? "nothing" : "\\Info\\Fan\\Kids" + n + ".txt";
        game.Write("Info/Fan/A" + n + ".txt", header("a", kids));
        game.Write("Info/Fan/B" + n + ".txt", header("b", kids));
        game.Write("Info/Fan/Kids" + n + ".txt", "\\Info\\Fan\\A" + next + ".txt\r\n\\Info\\Fan\\B" + next + ".txt\r\n");
    }
    const std::shared_ptr<GameObject> top = CreateObjectFromHeader("\\Info\\Fan\\A0.txt", {});
    ASSERT_TRUE(top);
    // A0 stops at exactly kMaxObjectsInOneGo, with one report naming a children file.
    EXPECT_EQ(CountObjects(*top), kMaxObjectsInOneGo);
    ASSERT_EQ(reports.size(), 1u) << "one report for the go, not one a child";
    EXPECT_NE(reports[0].find("\\Info\\Fan\\Kids"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("more than 10000 objects in one go"), std::string::npos) << reports[0];

    // The next header starts afresh; a batch of headers (a list of global objects) shares one limit.
    reports.clear();
    EXPECT_EQ(CountObjects(*CreateObjectFromHeader("\\Info\\Fan\\A14.txt", {})), 3u);
    EXPECT_TRUE(reports.empty());
    {
        // Inside one ObjectBatch the three loads share the limit. The first gets all 8191, the
        // second the rest of the limit, the third only its own header object, and there is one
        // report for the batch.
        const ObjectBatch oneGo;
        EXPECT_EQ(CountObjects(*CreateObjectFromHeader("\\Info\\Fan\\A3.txt", {})), 8191u);
        EXPECT_EQ(CountObjects(*CreateObjectFromHeader("\\Info\\Fan\\A3.txt", {})), kMaxObjectsInOneGo - 8191);
        EXPECT_EQ(CountObjects(*CreateObjectFromHeader("\\Info\\Fan\\A3.txt", {})), 1u);
    }
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ObjectLoadingTest, AnEmptyStateFileAndABinaryFileAreReported) {
    // The state file is tried empty, then as a lone nothing, then with a NUL byte on its fifth
    // line.
    game.Write("Info/Odd/Obj.txt", "hall\r\nodd\r\n0\r\n0\r\n0\r\n0\r\n<CurrentDirectory>\\Data.txt\r\nnothing\r\n\r\n");
    game.Write("Info/Odd/Data.txt", "<CurrentDirectory>\\States.txt\r\nnothing\r\nnothing\r\nnothing\r\n\r\n");
    game.Write("Info/Odd/States.txt", "");
    ASSERT_TRUE(CreateObjectFromHeader("\\Info\\Odd\\Obj.txt", {}));
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("\\Info\\Odd\\States.txt:1: the state file is empty"), std::string::npos) << reports[0];

    reports.clear();
    game.Write("Info/Odd/States.txt", "nothing\r\n");
    ASSERT_TRUE(CreateObjectFromHeader("\\Info\\Odd\\Obj.txt", {}));
    EXPECT_TRUE(reports.empty()) << "\"nothing\" is how a file says there are no states";

    // A byte that never stands in text, on a line the loader reads and skips.
    game.Write("Info/Odd/States.txt", "default\r\nnothing\r\nnothing\r\nnothing\r\n" + std::string(1, '\0') + "\r\n0\r\n");
    // The NUL byte is reported with its line, but the object still loads.
    ASSERT_TRUE(CreateObjectFromHeader("\\Info\\Odd\\Obj.txt", {}));
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("\\Info\\Odd\\States.txt:5: holds a NUL byte"), std::string::npos) << reports[0];
}

// The door's frames file with more frames: two more naming the door's region file, and two each
// naming a region file that is missing and one that is no text.
TEST_F(ObjectLoadingTest, FramesNamingOneRegionFileEachGetItsRegions) {
    // Each frame names a region file and covers the 80x120 block at (100, 50) of the door picture.
    auto frame = [](const std::string& name, const std::string& regionFile) {
        return name + "\r\n<CurrentDirectory>\\" + regionFile + "\r\nstable\r\nstable\r\n100\r\n50\r\n80\r\n120\r\n-\r\n";
    };
    const std::string frames = frame("doorframe", "DoorRegions.txt") + frame("left", "DoorRegions.txt") +
                               frame("right", "DoorRegions.txt") + frame("gone1", "Gone.txt") + frame("gone2", "Gone.txt") +
                               frame("odd1", "Odd.txt") + frame("odd2", "Odd.txt");
    game.Write("Info/Hall/Door/DoorFrames.txt", frames);
    // The length is given because the text holds a NUL byte after odd.
    game.Write("Info/Hall/Door/Odd.txt", std::string("odd\0\r\n0\r\n0\r\n1\r\n1\r\n", 18));
    const std::shared_ptr<GameObject> door = CreateObjectFromHeader("\\Info\\Hall\\Door\\Door.txt", {});
    ASSERT_TRUE(door);
    for (const std::string name : {"doorframe", "left", "right"}) {
        const std::vector<Region>* regions = door->m_colRegions.Find(name);
        ASSERT_TRUE(regions) << name;
        ASSERT_EQ(regions->size(), 2u) << name;
        EXPECT_EQ((*regions)[1].Name, "panel");
        EXPECT_EQ((*regions)[1].Y2, 119);
        EXPECT_EQ((*regions)[1].nSourceLine, 6);
    }
    // The absent file leaves each frame that names it with an empty region list and one message
    // box each.
    EXPECT_TRUE(door->m_colRegions.Find("gone2")->empty());
    ASSERT_EQ(messageBoxes->shown.size(), 2u) << "each frame naming the missing file says so";
    EXPECT_EQ(messageBoxes->shown[1].text, "File \\Info\\Hall\\Door\\Gone.txt not found");
    // Each frame naming the NUL file keeps one region and adds one report.
    EXPECT_EQ(door->m_colRegions.Find("odd2")->size(), 1u);
    ASSERT_EQ(reports.size(), 2u) << "each frame naming the file that is no text says so";
    EXPECT_NE(reports[1].find("\\Info\\Hall\\Door\\Odd.txt:1: holds a NUL byte"), std::string::npos) << reports[1];
}

TEST_F(ObjectLoadingTest, AcceleratedPathMakesKeyedSurfacesAndSharesGlobalPictures) {
    // The accelerated path needs a window in a 16-bit mode. The pixel format and transparent key
    // are read before any picture surface is made.
    const std::unique_ptr<platform::GameWindow> window = platform->windows->CreateGameWindow({});
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Graphics().SetDisplayMode(16));
    Globals().g_hWnd = window.get();
    Globals().g_bDirectX = true;
    ReadPixelFormat(*window->Graphics().SurfaceFormat());
    Globals().g_nTransparentKey = ConvertColor(RGB(image::kTransparentColour));

    // A global picture holds both a decode and a surface. The door's animation file names it as
    // globalpicture_SharedHall, matched without regard to case.
    auto shared = std::make_shared<PictureReference>();
    shared->m_strName = "sharedhall";
    shared->m_strObjectPicture = "\\Info\\Hall\\floor1hall1.bmp";
    shared->m_ptrPictureBitmap = platform->pictures->Load((game.Path() / "Info/Hall/floor1hall1.bmp").string());
    shared->m_ptrPictureDD = MakePictureSurface(*shared->m_ptrPictureBitmap, true);
    Globals().g_colGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    ASSERT_TRUE(Globals().g_colGlobalPictures->Add("sharedhall", shared));
    game.Write("Info/Hall/Door/DoorAnimation.txt",
               "globalpicture_SharedHall\r\n<CurrentDirectory>\\DoorFrames.txt\r\n");

    const std::shared_ptr<GameObject> hall = CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {});
    ASSERT_TRUE(hall);
    ASSERT_TRUE(hall->m_ptrPictureDD);
    EXPECT_EQ(hall->m_ptrPictureDD->ColorKey(), 0xCE59u) << "the transparent colour in 5-6-5";
    EXPECT_FALSE(hall->PictureHandle) << "no bitmap-path picture on this path";
    const auto& door = **hall->Children.Find("door");
    EXPECT_EQ(door.m_ptrPictureDD, shared->m_ptrPictureDD);
    EXPECT_EQ(door.PictureName, "\\Info\\Hall\\floor1hall1.bmp");

    // After the surfaces are lost, the shared surface is refilled from the bitmap it keeps.
    window->Graphics().LoseSurfaces();
    EXPECT_TRUE(RefillPictureSurface(*shared->m_ptrPictureDD, *shared->m_ptrPictureBitmap));
    EXPECT_FALSE(shared->m_ptrPictureDD->IsLost());
    Globals().g_hWnd = nullptr;
}

// Objects that name one picture file share one decode of it and, on the accelerated path, one
// surface; a file changed since is decoded again.
TEST_F(ObjectLoadingTest, ObjectsNamingOnePictureFileShareItsPixelsAndSurface) {
    const std::unique_ptr<platform::GameWindow> window = platform->windows->CreateGameWindow({});
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Graphics().SetDisplayMode(16));
    Globals().g_hWnd = window.get();
    Globals().g_bDirectX = true;
    ReadPixelFormat(*window->Graphics().SurfaceFormat());
    Globals().g_nTransparentKey = ConvertColor(RGB(image::kTransparentColour));

    const std::shared_ptr<GameObject> first = CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {});
    const std::shared_ptr<GameObject> second = CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {});
    ASSERT_TRUE(first && second && first->m_hPictureBitmap && first->m_ptrPictureDD);
    // Two loads of one header share both the decoded bitmap and the surface.
    EXPECT_EQ(first->m_hPictureBitmap, second->m_hPictureBitmap);
    EXPECT_EQ(first->m_ptrPictureDD, second->m_ptrPictureDD);

    Bitmap changed(800, 600);
    changed.Fill({0, 0, 800, 600}, Rgb{10, 20, 30});
    const auto file = game.Path() / "Info/Hall/floor1hall1.bmp";
    ASSERT_TRUE(platform->pictures->SaveBmp(changed, file.string()));
    // The rewritten file gets a write time two seconds later. The third load then decodes it
    // afresh, so it has the new colour and a new surface.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    const std::shared_ptr<GameObject> third = CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {});
    ASSERT_TRUE(third && third->m_hPictureBitmap);
    EXPECT_NE(third->m_hPictureBitmap, first->m_hPictureBitmap);
    EXPECT_EQ(third->m_hPictureBitmap->PixelAt(5, 5), (Rgb{10, 20, 30}));
    EXPECT_NE(third->m_ptrPictureDD, first->m_ptrPictureDD);
    Globals().g_hWnd = nullptr;
}

TEST_F(ObjectLoadingTest, StablePlusZeroOnAnXLineEndsTheGame) {
    // The wall frame's x line is stable+0.
    game.Write("Info/Hall/HallFrames.txt", "wall\r\nnothing\r\nstable+0\r\n0\r\n0\r\n0\r\n800\r\n600\r\n-\r\n");
    EXPECT_THROW(CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {}), GameEnded);
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].text, "Error: Cannot have the line 'stable+0'");
    ASSERT_EQ(reports.size(), 1u) << "authors are told where";
    EXPECT_NE(reports[0].find("\\Info\\Hall\\HallFrames.txt:3: "), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace tovrik
