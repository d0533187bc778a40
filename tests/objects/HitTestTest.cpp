// Whether the pointer is on an object (its current frames, over a pixel that is not transparent),
// which region of the frame lies under it, and the action string each object of a tree receives.
#include "LivingObjectFixture.h"

#include <gmock/gmock.h>

namespace tovrik {
namespace {

constexpr image::Rgb kClear{200, 200, 200};
constexpr image::Rgb kWood{150, 75, 0};

class HitTestTest : public testing::LivingObjectFixture {
protected:
    // A block at (x, y) showing one opaque frame of w x h, its regions (if any) under "body".
    static std::shared_ptr<GameObject> MakeBlock(const std::string& name, int16_t x, int16_t y, int w, int h,
                                                 std::vector<Region> regions = {}) {
        auto object = testing::MakeObject(name);
        object->xpos = x;
        object->ypos = y;
        testing::GivePicture(*object, w, h, kWood);
        AnimationFrame& frame = testing::AddFrame(*object, "body", 0, 0, w, h);
        if (!regions.empty()) {
            frame.RegionName = "body";
            EXPECT_TRUE(object->m_colRegions.Add("body", std::move(regions)));
        }
        Show(*object, {"body"});
        return object;
    }

    // Shows the frames as the one step of a one-frame-per-set animation (no timer).
    static void Show(GameObject& object, std::vector<std::string> frames) {
        std::string name = "show";
        for (const std::string& frame : frames) name += "-" + frame;
        auto animation = std::make_shared<AnimationState>();
        for (const std::string& frame : frames) animation->AddFrameSet({frame});
        object.AddAnimationState(animation, name);
        object.SetAnimation(name);
    }

    // A door at (100, 50), 40 x 30, whose left 10 columns are transparent; a panel region over the
    // upper part of the wood and a knob region inside it.
    static std::shared_ptr<GameObject> MakeDoor() {
        auto door = MakeBlock("door", 100, 50, 40, 30, {{"panel", 10, 0, 39, 24}, {"knob", 30, 10, 35, 20}});
        door->m_hPictureBitmap->Fill({0, 0, 10, 30}, kClear);
        return door;
    }
};

TEST_F(HitTestTest, APointerActionNamesTheRegionUnderAnOpaquePixel) {
    const auto door = MakeDoor();
    ASSERT_EQ((std::pair{door->width, door->height}), (std::pair<int16_t, int16_t>{40, 30}));
    struct Case {
        int16_t x, y;
        std::string action;
    };
    const std::vector<Case> cases = {
        {109, 60, "notclick"},    // transparent
        {110, 60, "clickpanel"},  // one pixel on: opaque
        {132, 65, "clickknob"},   // in both regions: the last one wins
        {135, 70, "clickknob"},   // region edges are inside
        {136, 70, "clickpanel"},
        {120, 77, "click"},       // on the wood, in no region
        {100, 60, "notclick"},    // the frame's own edges are outside
        {120, 50, "notclick"},
        {140, 60, "notclick"},    // the right edge
        {120, 80, "notclick"},    // the bottom edge
        {99, 60, "notclick"},
        {141, 60, "notclick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        door->UpdateGameObject(c.x, c.y, "click");
        EXPECT_EQ(door->m_strLastAction, c.action);
        EXPECT_EQ(door->PeekCurrentState(c.x, c.y, "click"), c.action.starts_with("not") ? "nothing" : c.action);
    }
}

TEST_F(HitTestTest, APointInNoRegionKeepsTheRegionLastFound) {
    const auto door = MakeDoor();
    EXPECT_EQ(door->FindAssociatedRegion(132, 65), "knob");
    EXPECT_EQ(door->FindAssociatedRegion(120, 77), "");
    EXPECT_EQ(door->m_strCurrRegion, "knob");
    // A point on no frame at all clears it.
    EXPECT_EQ(door->FindAssociatedRegion(300, 300), "");
    EXPECT_EQ(door->m_strCurrRegion, "");
}

TEST_F(HitTestTest, TheBoxAdmitsItsRightEdgeButAFrameMustHoldThePointStrictly) {
    // A second frame reaching past the object's box: its pixels count only within the box.
    const auto door = MakeDoor();
    testing::AddFrame(*door, "wing", 0, 0, 40, 30, 130, -1);
    Show(*door, {"body", "wing"});
    EXPECT_TRUE(door->AreWeOnTheObject(140, 60)) << "dx = width is in the box; the wing holds the point";
    EXPECT_FALSE(door->AreWeOnTheObject(141, 60)) << "outside the box, whatever the wing covers";
}

TEST_F(HitTestTest, LaterFramesNameTheRegionEarlierOpaqueFramesStillHit) {
    // A body with a head drawn over it; the head's left half is transparent.
    auto bear = testing::MakeObject("bear");
    bear->xpos = 0;
    bear->ypos = 0;
    image::Bitmap& picture = testing::GivePicture(*bear, 100, 40, kWood);
    picture.Fill({50, 0, 60, 20}, kClear);
    AnimationFrame& body = testing::AddFrame(*bear, "body", 0, 0, 40, 30);
    body.RegionName = "body";
    AnimationFrame& head = testing::AddFrame(*bear, "head", 50, 0, 20, 20, -10, -1);
    head.RegionName = "head";
    ASSERT_TRUE(bear->m_colRegions.Add("body", std::vector<Region>{{"belly", 0, 0, 40, 30}}));
    ASSERT_TRUE(bear->m_colRegions.Add("head", std::vector<Region>{{"nose", 0, 0, 20, 20}}));
    Show(*bear, {"body", "head"});

    bear->UpdateGameObject(25, 5, "click");
    EXPECT_EQ(bear->m_strLastAction, "clicknose");
    bear->UpdateGameObject(15, 5, "click");
    EXPECT_EQ(bear->m_strLastAction, "clickbelly") << "the head is transparent there";

    // A first frame held at a negative picture position makes the object untouchable.
    body.textureX = -1;
    EXPECT_FALSE(bear->AreWeOnTheObject(5, 5));
}

TEST_F(HitTestTest, AFrameWithoutRegionsGivesTheActionAlone) {
    for (const bool virtualFrame : {false, true}) {
        SCOPED_TRACE(virtualFrame);
        const auto door = MakeDoor();
        AnimationFrame& bare = testing::AddFrame(*door, "bare", 10, 0, 30, 30);
        bare.RegionName = "nothing";
        bare.IsVirt = virtualFrame;
        Show(*door, {"bare"});
        door->UpdateGameObject(120, 60, "click");
        EXPECT_EQ(door->m_strLastAction, "click");
    }
}

TEST_F(HitTestTest, WithoutAReadablePictureNothingIsHit) {
    const auto door = MakeDoor();
    door->m_hPictureBitmap.reset();
    EXPECT_FALSE(door->AreWeOnTheObject(120, 60));
    EXPECT_FALSE(door->AreWeOnTheObject(120, -1));
    door->UpdateGameObject(120, 60, "click");
    EXPECT_EQ(door->m_strLastAction, "notclick");
}

TEST_F(HitTestTest, AHorizontalQuestionCountsTheWidthOnly) {
    auto runner = testing::MakeObject("runner");
    testing::GivePicture(*runner, 1, 1, kClear);  // no frames, and a transparent picture
    runner->xpos = 100;
    runner->width = 40;
    const std::vector<std::pair<int16_t, bool>> cases = {{99, false}, {100, true}, {139, true}, {140, false}};
    for (const auto& [x, on] : cases) EXPECT_EQ(runner->AreWeOnTheObject(x, -1), on) << x;
}

TEST_F(HitTestTest, AnInvisibleObjectStillAnswersPeeks) {
    const auto door = MakeDoor();
    door->Visible = false;
    EXPECT_EQ(door->PeekCurrentState(132, 65, "over"), "overknob");
    EXPECT_EQ(door->PeekCurrentState(105, 60, "over"), "nothing");
    door->UpdateGameObject(132, 65, "click");
    EXPECT_EQ(door->m_strLastAction, "notclick");
}

class PointerTreeTest : public HitTestTest {
protected:
    // A room at (10, 10) holding a lamp, a shadow above and left of it and a hidden box with a toy.
    PointerTreeTest() {
        room = MakeBlock("room", 10, 10, 100, 100);
        lamp = MakeBlock("lamp", 20, 20, 10, 10, {{"shade", 0, 0, 9, 4}});
        shadow = MakeBlock("shadow", -20, -20, 20, 20, {{"edge", 0, 0, 19, 19}});
        box = MakeBlock("box", 50, 50, 20, 20);
        toy = MakeBlock("toy", 0, 0, 20, 20);
        box->Visible = false;
        EXPECT_TRUE(box->Children.Add("toy", toy));
        for (const auto& child : {lamp, shadow, box}) EXPECT_TRUE(room->Children.Add(child->ObjectName, child));
    }

    std::vector<std::string> Received() const {
        std::vector<std::string> actions;
        for (const auto& object : {room, lamp, shadow, box, toy}) actions.push_back(object->m_strLastAction);
        return actions;
    }

    std::shared_ptr<GameObject> room, lamp, shadow, box, toy;
};

TEST_F(PointerTreeTest, EveryVisibleObjectHearsTheActionInItsParentsCoordinates) {
    struct Case {
        const char* szWhat;
        bool bRoomVisible;
        int16_t x, y;
        std::vector<std::string> received;  // room, lamp, shadow, box, toy
    };
    const std::vector<Case> cases = {
        {"on the lamp", true, 32, 32, {"click", "clickshade", "notclick", "", ""}},
        {"on the room only", true, 50, 50, {"click", "notclick", "notclick", "", ""}},
        {"hidden room", false, 32, 32, {"notclick", "clickshade", "notclick", "", ""}},
        // The room hears a broadcast; its children hear (-11, -11), a point on the shadow.
        {"broadcast", true, -1, -1, {"click", "notclick", "clickedge", "", ""}},
        {"broadcast, hidden room", false, -1, -1, {"notclick", "notclick", "clickedge", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        for (const auto& object : {room, lamp, shadow, box, toy}) object->m_strLastAction.clear();
        room->Visible = c.bRoomVisible;
        room->UpdateGameObject(c.x, c.y, "click");
        EXPECT_EQ(Received(), c.received);
    }
}

}  // namespace
}  // namespace tovrik
