// Frame sets stepping together, the animation timer of each object, movement and size from the
// first frame of a step, and the end of a state when its animation or its sound has played out.
#include "LivingObjectFixture.h"

#include <gmock/gmock.h>

namespace tovrik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Names = std::vector<std::string>;

// Two sets of different lengths step together. The number of frames is that of the longest set, 5.
TEST(AnimationStateTest, SetsOfThreeAndFiveStepTogetherUntilTheLongestHasPlayedOnce) {
    AnimationState once;
    AnimationState looping;
    // Matched without regard to case: "LOOP" here and "loop" in the next test both turn looping
    // on.
    looping.SetLoopState("LOOP");
    for (AnimationState* animation : {&once, &looping}) {
        animation->AddFrameSet({"a1", "a2", "a3"});
        animation->AddFrameSet({"b1", "b2", "b3", "b4", "b5"});
    }
    EXPECT_EQ(once.GetNumFrames(), 5);

    // What each animation shows before a step, and whether the once-only one is done.
    struct Step {
        Names onceShows;
        bool bOnceDone;
        Names loopingShows;
    };
    // After 3 steps the short set has wrapped (and is done) but goes on cycling; after 5 the long one
    // wraps too and the animation stands still. The looping twin never finishes.
    const std::vector<Step> steps = {
        {{"a1", "b1"}, false, {"a1", "b1"}}, {{"a2", "b2"}, false, {"a2", "b2"}},
        {{"a3", "b3"}, false, {"a3", "b3"}}, {{"a1", "b4"}, false, {"a1", "b4"}},
        {{"a2", "b5"}, false, {"a2", "b5"}}, {{"a3", "b1"}, true, {"a3", "b1"}},
        {{"a3", "b1"}, true, {"a1", "b2"}},
    };
    // Each check comes before the step, so row i is the state after i updates. At row 6 the
    // once-only run stays on a3, b1. The looping one goes on to 6 mod 3 = 0 and 6 mod 5 = 1, that
    // is a1 and b2.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(once.GetCurrAnimationPos(), steps[i].onceShows);
        EXPECT_EQ(once.IsLoopDone(), steps[i].bOnceDone);
        EXPECT_EQ(looping.GetCurrAnimationPos(), steps[i].loopingShows);
        EXPECT_FALSE(looping.IsLoopDone());
        once.UpdateAnimationPos();
        looping.UpdateAnimationPos();
    }

    // Reset sends every set back to its first frame and clears the done flag.
    once.Reset();
    EXPECT_EQ(once.GetCurrAnimationPos(), (Names{"a1", "b1"}));
    EXPECT_FALSE(once.IsLoopDone());
    Names all;
    // Frames are appended set by set, each set in its own order.
    once.EnumerateAllFrames(all);
    EXPECT_THAT(all, ElementsAre("a1", "a2", "a3", "b1", "b2", "b3", "b4", "b5"));

    // With no sets, an animation has no frames and counts as done.
    const AnimationState empty;
    EXPECT_EQ(empty.GetNumFrames(), 0);
    EXPECT_TRUE(empty.IsLoopDone());
}

TEST(AnimationStateTest, TheLoopStateReachesOnlySetsAddedAfterIt) {
    AnimationState animation;
    // Added while looping is off, so this set plays once.
    animation.AddFrameSet({"a1", "a2"});
    animation.SetLoopState("loop");
    EXPECT_TRUE(animation.GetLoopState());
    animation.AddFrameSet({"b1", "b2"});
    // Two steps wrap the two-frame first set.
    animation.UpdateAnimationPos();
    animation.UpdateAnimationPos();
    // The first set wrapped and is done; the second loops, so the animation goes on.
    EXPECT_FALSE(animation.IsLoopDone());
    // Any word other than loop turns looping off again.
    animation.SetLoopState("once");
    EXPECT_FALSE(animation.GetLoopState());
}

class AnimationTest : public testing::LivingObjectFixture {
protected:
    // An object at (10, 20) resting on the one frame "still", with "wave" to run: sets of 3 and 5
    // frames, 100 ms a step.
    std::shared_ptr<GameObject> MakeWaver(bool loop = false) {
        // The idle state rests on a one-frame animation, so the object has no timer until waving
        // runs.
        auto object = testing::MakeObject("waver");
        object->xpos = 10;
        object->ypos = 20;
        testing::AddFrame(*object, "still", 0, 0, 10, 10);
        for (const std::string name : {"a1", "a2", "a3", "b1", "b2", "b3", "b4", "b5"}) {
            testing::AddFrame(*object, name, 0, 0, 10, 10);
        }
        testing::AddAnimation(*object, "rest", 100, false, {{"still"}});
        testing::AddAnimation(*object, "wave", 100, loop, {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4", "b5"}});
        testing::AddState(*object, "idle", "nothing", "rest");
        testing::AddState(*object, "waving", "nothing", "wave");
        // The state is set before TurnOn, which starts showing the state's animation.
        object->ProcessState("idle");
        object->TurnOn();
        return object;
    }
};

TEST_F(AnimationTest, ANonLoopingRunEndsAfterItsLongestSetAndItsLastFrameIsNeverLeftShowing) {
    const auto object = MakeWaver();
    EXPECT_EQ(FrameNames(*object), Names{"still"});
    EXPECT_EQ(object->TimerID, 0) << "a one-frame animation needs no timer";

    // RunState plays waving and then returns to the state it came from.
    object->RunState("waving");
    ASSERT_NE(object->TimerID, 0);
    EXPECT_EQ(Registered(*object), object);
    EXPECT_EQ(FrameNames(*object), (Names{"a1", "b1"})) << "the first frames show without waiting";

    // Each 100 ms advance is one step, and the state holds through steps two to four.
    const std::vector<Names> shown = {{"a2", "b2"}, {"a3", "b3"}, {"a1", "b4"}};
    for (const Names& frames : shown) {
        Advance(100);
        EXPECT_EQ(FrameNames(*object), frames);
        EXPECT_EQ(object->CurrentState(), "waving");
    }
    // The id is kept so that the platform timer itself can be checked after the object has let it
    // go.
    const int32_t timer = object->TimerID;
    // The fifth step shows a2 and b5, ends the state and enters the return state in the same step.
    Advance(100);
    EXPECT_EQ(object->CurrentState(), "idle");
    EXPECT_EQ(FrameNames(*object), Names{"still"});
    EXPECT_EQ(object->TimerID, 0);
    EXPECT_FALSE(platform->timers->IsRunning(timer));
    // Ending the state unregisters the object and leaves no queued state behind.
    EXPECT_TRUE(Globals().g_colAnimatedObjects->Empty());
    EXPECT_TRUE(object->m_colStateQueue.empty());
}

TEST_F(AnimationTest, ALoopingAnimationWithoutSoundNeverEndsItsState) {
    const auto object = MakeWaver(true);
    object->RunState("waving");
    // 2000 ms at 100 ms a step is 20 steps after the first frame.
    Advance(2000);
    EXPECT_EQ(object->CurrentState(), "waving");
    EXPECT_EQ(Registered(*object), object);
    // The 21st step shows position 20 of each set: 20 mod 3 and 20 mod 5.
    EXPECT_EQ(FrameNames(*object), (Names{"a3", "b1"}));
}

TEST_F(AnimationTest, TheFirstFrameOfEachStepPlacesTheObject) {
    struct Case {
        int32_t nCode;
        // After the first, second and third step, from (10, 20).
        std::vector<std::pair<int16_t, int16_t>> positions;
    };
    // nCode is given as both screen codes of w1 and w2. With -3, the first frame already moves the
    // object from (10, 20) to (13, 23) at TurnOn, and each step adds 3 more.
    const std::vector<Case> cases = {
        {-1, {{10, 20}, {10, 20}, {10, 20}}},          // stable
        {-3, {{13, 23}, {16, 26}, {19, 29}}},          // travels 3 on at every step
        {100, {{100, 100}, {100, 100}, {100, 100}}},  // absolute
        {0, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        // Each case starts with an empty registry of animated objects.
        Globals().g_colAnimatedObjects->Clear();
        auto object = testing::MakeObject("walker");
        object->xpos = 10;
        object->ypos = 20;
        testing::AddFrame(*object, "w1", 0, 0, 10, 10, c.nCode, c.nCode);
        testing::AddFrame(*object, "w2", 10, 0, 10, 10, c.nCode, c.nCode);
        // Not the first frame of its step: it never places the object.
        testing::AddFrame(*object, "shadow", 0, 0, 10, 10, 500, 500);
        testing::AddAnimation(*object, "walk", 100, true, {{"w1", "w2"}, {"shadow"}});
        testing::AddState(*object, "default", "nothing", "walk");
        object->ProcessState("default");
        object->TurnOn();
        // Step one is right after TurnOn, with no time passed.
        for (size_t step = 0; step < c.positions.size(); ++step) {
            if (step > 0) Advance(100);
            EXPECT_EQ((std::pair{object->xpos, object->ypos}), c.positions[step]) << "step " << step + 1;
        }
        // w1 sits at texture x 0 and w2 at 10. In a two-frame loop, the third step shows w1 again.
        EXPECT_EQ(object->CurrentTextureXCoord, 0) << "the third step shows w1 again";
        object->TurnOff();
    }
}

TEST_F(AnimationTest, TheSizeFollowsTheFirstFrameOfEachStep) {
    auto object = testing::MakeObject("grower");
    // AddFrame returns the frame, so its set size can be set in place. big's set size of 300 by
    // 200 becomes the object's size instead of its own 40 by 30, while small has none set and
    // gives its own 20 by 10.
    testing::AddFrame(*object, "big", 5, 6, 40, 30).FrameSetWidth = 300;
    object->m_colFrames.Find("big")->get()->FrameSetHeight = 200;
    testing::AddFrame(*object, "small", 7, 8, 20, 10);
    testing::AddFrame(*object, "other", 0, 0, 50, 60);
    testing::AddAnimation(*object, "grow", 100, true, {{"big", "small"}, {"other"}});
    testing::AddState(*object, "default", "nothing", "grow");
    object->ProcessState("default");
    object->TurnOn();
    EXPECT_EQ((std::pair{object->width, object->height}), (std::pair<int16_t, int16_t>{300, 200}));
    // The texture coordinates come from the same first frame: (5, 6) for big.
    EXPECT_EQ((std::pair{object->CurrentTextureXCoord, object->CurrentTextureYCoord}), (std::pair{5, 6}));
    Advance(100);
    EXPECT_EQ((std::pair{object->width, object->height}), (std::pair<int16_t, int16_t>{20, 10}));
    EXPECT_EQ((std::pair{object->CurrentTextureXCoord, object->CurrentTextureYCoord}), (std::pair{7, 8}));
}

TEST_F(AnimationTest, TheSameNameKeepsItsPlaceAnotherNameStartsAfresh) {
    const auto object = MakeWaver(true);
    object->SetAnimation("wave");
    // Two steps bring the sets to a3 and b3.
    Advance(200);
    const int32_t timer = object->TimerID;
    EXPECT_EQ(FrameNames(*object), (Names{"a3", "b3"}));

    // The name matches without regard to case, so the run keeps its timer and its place, and the
    // next step goes on to a1, b4.
    object->SetAnimation("WAVE");
    EXPECT_EQ(object->TimerID, timer);
    EXPECT_EQ(FrameNames(*object), (Names{"a3", "b3"}));
    Advance(100);
    EXPECT_EQ(FrameNames(*object), (Names{"a1", "b4"}));

    // The name unchanged leaves the timer as it was.
    object->SetAnimation("unchanged");
    EXPECT_EQ(object->TimerID, timer);
    // Going to another animation and back starts this one again from its first frames.
    object->SetAnimation("rest");
    object->SetAnimation("wave");
    EXPECT_EQ(FrameNames(*object), (Names{"a1", "b1"}));
}

TEST_F(AnimationTest, TerminateAndNothingStopButKeepTheName) {
    // Both words stop the timer and unregister the object. They leave m_strCurrAnimation as wave
    // and the last frames showing.
    for (const std::string word : {"terminate", "nothing"}) {
        SCOPED_TRACE(word);
        Globals().g_colAnimatedObjects->Clear();
        const auto object = MakeWaver(true);
        object->SetAnimation("wave");
        Advance(100);
        const int32_t timer = object->TimerID;

        object->SetAnimation(word);
        EXPECT_EQ(object->TimerID, 0);
        EXPECT_FALSE(platform->timers->IsRunning(timer));
        EXPECT_TRUE(Globals().g_colAnimatedObjects->Empty());
        EXPECT_EQ(object->m_strCurrAnimation, "wave");
        EXPECT_EQ(FrameNames(*object), (Names{"a2", "b2"})) << "the last frames stay";

        // The name is still wave, so asking for wave again is taken as no change and does not
        // restart the animation.
        object->SetAnimation("wave");
        Advance(300);
        EXPECT_EQ(object->TimerID, 0) << "the same name does not restart it";
        EXPECT_EQ(FrameNames(*object), (Names{"a2", "b2"}));

        // A different name does take effect.
        object->SetAnimation("rest");
        EXPECT_EQ(FrameNames(*object), Names{"still"});
        object->TurnOff();
    }
}

// A one-frame state gets no timer in either case.
TEST_F(AnimationTest, RunningAOneFrameStateReturnsAtOnceUnlessItLoops) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        const auto object = MakeWaver();
        testing::AddFrame(*object, "shut", 0, 0, 10, 10);
        testing::AddAnimation(*object, "blink", 100, loop, {{"shut"}});
        testing::AddState(*object, "blinking", "nothing", "blink");

        object->RunState("blinking");
        EXPECT_EQ(object->TimerID, 0);
        // Without looping, the state has nothing to play out and returns to idle at once. With
        // looping it stays, and the return to idle waits in the queue.
        if (!loop) {
            EXPECT_EQ(object->CurrentState(), "idle");
            EXPECT_EQ(FrameNames(*object), Names{"still"});
            EXPECT_TRUE(object->m_colStateQueue.empty());
        } else {
            EXPECT_EQ(object->CurrentState(), "blinking");
            EXPECT_EQ(FrameNames(*object), Names{"shut"});
            EXPECT_EQ(object->m_colStateQueue, Names{"idle"});
        }
    }
}

TEST_F(AnimationTest, AnObjectWithoutAPictureNeverAnimates) {
    auto object = testing::MakeObject("ghost");
    // With this flag set, TurnOn starts no timer and shows no frames, even though the default
    // state names a two-frame looping animation.
    object->m_bNoPicture = true;
    testing::AddFrame(*object, "f1", 0, 0, 10, 10);
    testing::AddFrame(*object, "f2", 0, 0, 10, 10);
    testing::AddAnimation(*object, "float", 100, true, {{"f1", "f2"}});
    testing::AddState(*object, "default", "nothing", "float");
    object->ProcessState("default");
    object->TurnOn();
    EXPECT_EQ(object->TimerID, 0);
    EXPECT_TRUE(object->m_colCurrFrames.empty());
    // No timer was asked of the platform at all.
    EXPECT_EQ(platform->timers->Count(), 0u);
}

TEST_F(AnimationTest, ALoopingAnimationEndsWithItsOneShotSound) {
    const auto object = MakeWaver(true);
    // 0.35 s is 350 ms, so the steps at 100, 200 and 300 ms fall while the sound still plays.
    GiveSound(object, "hello", 0.35);
    testing::AddState(*object, "talking", "hello", "wave");

    object->RunState("talking");
    EXPECT_EQ(object->m_strCurrSoundState, "hello");
    Advance(300);
    EXPECT_EQ(object->CurrentState(), "talking") << "the sound still plays";
    EXPECT_EQ(Registered(*object), object);
    // The first step after the sound has ended (at 400 ms) ends the state.
    Advance(100);
    EXPECT_EQ(object->CurrentState(), "idle");
    EXPECT_EQ(FrameNames(*object), Names{"still"});
    EXPECT_EQ(object->TimerID, 0);
}

TEST_F(AnimationTest, AStoppedSoundDoesNotEndALoopingAnimation) {
    const auto object = MakeWaver(true);
    // A 0.2 s sound, stopped at 100 ms, before it could end.
    const auto sound = GiveSound(object, "hello", 0.2);
    testing::AddState(*object, "talking", "hello", "wave");
    object->RunState("talking");
    Advance(100);
    // A sound stopped by a call does not count as played out, so the state runs on through the
    // next 1000 ms.
    sound->StopSound();
    Advance(1000);
    EXPECT_EQ(object->CurrentState(), "talking");
    EXPECT_NE(object->TimerID, 0);
}

TEST_F(AnimationTest, EachTimerStepsOnlyTheObjectRegisteredUnderItsId) {
    const auto fast = MakeWaver(true);
    const auto slow = MakeWaver(true);
    // The slow object steps every 300 ms and the fast one every 100 ms.
    slow->m_colAnimations.Find("wave")->get()->Interval = 300;
    fast->SetAnimation("wave");
    slow->SetAnimation("wave");
    ASSERT_NE(fast->TimerID, slow->TimerID);
    EXPECT_EQ(Registered(*fast), fast);
    EXPECT_EQ(Registered(*slow), slow);
    EXPECT_EQ(Globals().g_colAnimatedObjects->Count(), 2u);

    // In 300 ms the fast object takes three steps, to a1, b4, and the slow one takes one, to a2,
    // b2.
    Advance(300);
    EXPECT_EQ(FrameNames(*fast), (Names{"a1", "b4"}));
    EXPECT_EQ(FrameNames(*slow), (Names{"a2", "b2"}));

    // A firing timer whose id no registered object carries steps nothing.
    Globals().g_colAnimatedObjects->Remove(fast->TimerID);
    // With the fast object's entry removed, the next 300 ms step only the slow object, to a3, b3.
    Advance(300);
    EXPECT_EQ(FrameNames(*fast), (Names{"a1", "b4"}));
    EXPECT_EQ(FrameNames(*slow), (Names{"a3", "b3"}));
}

TEST_F(AnimationTest, NothingAnimatesWhileTheProgramIsInactiveAndItGoesOnFromWhereItStood) {
    const auto object = MakeWaver(true);
    // The screen code -5 on a2 makes showing a2 move the object by 5, from 10 to 15.
    object->m_colFrames.Find("a2")->get()->ScreenX = -5;
    object->SetAnimation("wave");
    Advance(100);
    EXPECT_EQ(FrameNames(*object), (Names{"a2", "b2"}));
    EXPECT_EQ(object->xpos, 15);

    // While the program is inactive, 1000 ms (ten steps' worth) pass without a step or a move.
    Globals().g_bAppActive = false;
    Advance(1000);
    EXPECT_EQ(FrameNames(*object), (Names{"a2", "b2"}));
    EXPECT_EQ(object->xpos, 15);

    Globals().g_bAppActive = true;
    // On return the object takes just the next step, a3, without catching up. a3 carries no move,
    // so xpos stays 15.
    Advance(100);
    EXPECT_EQ(FrameNames(*object), (Names{"a3", "b3"}));
    EXPECT_EQ(object->xpos, 15);
}

TEST_F(AnimationTest, AStateNamingWhatTheObjectLacksIsReportedOnceAndLeftUndone) {
    struct Case {
        const char* szWhat;
        std::string sound;
        std::string animation;
        std::string missing;
    };
    // Each row names the missing thing: a sound state, an animation, a frame inside lost, or an
    // empty first set in hollow.
    const std::vector<Case> cases = {
        {"sound state", "ghost", "rest", "ghost"},
        {"animation state", "nothing", "ghost", "ghost"},
        {"frame", "nothing", "lost", "nowhere"},
        {"empty first set", "nothing", "hollow", "hollow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        reports.clear();
        Globals().g_colAnimatedObjects->Clear();
        const auto object = MakeWaver();
        testing::AddAnimation(*object, "lost", 100, true, {{"nowhere", "still"}});
        testing::AddAnimation(*object, "hollow", 100, true, {{}, {"a1", "a2"}});
        testing::AddState(*object, "broken", c.sound, c.animation);
        // Entering broken twice, with waving between, must still give one report.
        for (const std::string state : {"broken", "waving", "broken"}) object->ProcessState(state);
        Advance(500);

        // The report starts with the object's name and names the missing thing, and the state is
        // still entered.
        ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
        EXPECT_THAT(reports[0], ::testing::StartsWith("waver: "));
        EXPECT_THAT(reports[0], HasSubstr(c.missing));
        EXPECT_EQ(object->CurrentState(), "broken");
        // Where the animation is broken, no timer runs. The sound case uses the working rest
        // animation, so it is not checked here.
        if (c.animation != "rest") {
            EXPECT_EQ(object->TimerID, 0);
            EXPECT_TRUE(Globals().g_colAnimatedObjects->Empty());
        }
        object->TurnOff();
    }
}

}  // namespace
}  // namespace tovrik
