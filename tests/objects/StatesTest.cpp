// Entering states, running a state and returning from it, the hurt-state rule of patients, the
// doctor's exceptions and what a state's sound does to the sound before it.
#include "LivingObjectFixture.h"

#include <gmock/gmock.h>

namespace tovrik {
namespace {

using Names = std::vector<std::string>;

// Builds small objects on the shared living-object fixture, whose Advance moves time in
// milliseconds while sound positions read in seconds, so Advance(300) on a playing one-second
// sound gives about 0.3.
class StatesTest : public testing::LivingObjectFixture {
protected:
    // An object resting in "idle" (one frame) with short runs to start: each named state shows two
    // frames 100 ms apart, once, and then ends.
    std::shared_ptr<GameObject> MakeActor(const std::string& name, const std::string& type, const Names& runs,
                                          const std::string& first = "idle") {
        auto object = testing::MakeObject(name, type);
        testing::AddFrame(*object, "still", 0, 0, 10, 10);
        testing::AddFrame(*object, "move1", 0, 0, 10, 10);
        testing::AddFrame(*object, "move2", 0, 0, 10, 10);
        testing::AddAnimation(*object, "rest", 100, false, {{"still"}});
        // Idle plays no sound ("nothing") and shows the one-frame "rest" animation.
        testing::AddState(*object, "idle", "nothing", "rest");
        for (const std::string& run : runs) {
            testing::AddAnimation(*object, run + "-anim", 100, false, {{"move1", "move2"}});
            // Each run state gets an animation of its own, named after the run plus "-anim", so
            // "jump" and "land" never share one.
            testing::AddState(*object, run, "nothing", run + "-anim");
        }
        // The first state is entered while the object is still off, which only records it; TurnOn
        // then starts the animation timer, as the off-object test below checks.
        object->ProcessState(first);
        object->TurnOn();
        return object;
    }

    // Position of the sound the object plays, in seconds.
    double Position(const GameObject& object) const { return object.GetDShowObj()->GetPosition(); }
};

// Jump is run from idle, so idle is queued; land, run 50 ms into jump, does not queue jump, so the
// queue still holds only idle. Land's two frames end within the next 100 ms and the object returns
// to idle with an empty queue.
TEST_F(StatesTest, TwoRunsInARowReturnToTheStateBeforeTheFirst) {
    const auto object = MakeActor("hopper", "button", {"jump", "land"});
    object->RunState("jump");
    Advance(50);
    object->RunState("land");
    EXPECT_EQ(object->CurrentState(), "land");
    EXPECT_EQ(object->m_colStateQueue, Names{"idle"});
    Advance(100);
    EXPECT_EQ(object->CurrentState(), "idle");
    EXPECT_TRUE(object->m_colStateQueue.empty());
}

// RunState matches the current state regardless of case ("IDLE" against "idle"). For the nurse it
// is ignored: nothing is queued and hum, started 300 ms earlier, stands near 0.3. The doctor
// re-enters idle, queuing idle and restarting hum at 0.0.
TEST_F(StatesTest, RunningTheCurrentStateAgainIsIgnoredExceptByTheDoctor) {
    struct Case {
        std::string name;
        Names queue;
        double dSoundAt;  // the re-entered state starts its sound again
    };
    for (const Case& c : {Case{"nurse", {}, 0.3}, Case{"Doctor", {"idle"}, 0.0}}) {
        SCOPED_TRACE(c.name);
        auto object = testing::MakeObject(c.name);
        GiveSound(object, "hum", 1.0);
        testing::AddFrame(*object, "still", 0, 0, 10, 10);
        // The animation flag is true and hum lasts one second, so after 300 ms idle still runs and
        // its sound still plays.
        testing::AddAnimation(*object, "rest", 100, true, {{"still"}});
        testing::AddState(*object, "idle", "hum", "rest");
        object->ProcessState("idle");
        object->TurnOn();
        Advance(300);

        object->RunState("IDLE");
        EXPECT_EQ(object->CurrentState(), "idle");
        EXPECT_EQ(object->m_colStateQueue, c.queue);
        EXPECT_NEAR(Position(*object), c.dSoundAt, 0.02);
        object->TurnOff();
    }
}

// A run into "better2-owww" from better2: an Easy patient returns to better2 and asks the doctor
// to try again; on Normal and Hard it goes to "default" and sends two messages. Entered directly,
// with nothing queued, it stays in better2-owww silently; a button returns to better2 silently.
TEST_F(StatesTest, TheEndOfAHurtStateFollowsTheDifficulty) {
    struct Case {
        std::string type;
        Difficulty difficulty;
        bool bRun;  // entered by RunState (a return state queued) or directly
        std::string endsIn;
        Names messages;
    };
    const std::vector<Case> cases = {
        {"patient", Difficulty::Easy, true, "better2", {"toobj_doctor_runstate_tryagain"}},
        {"patient", Difficulty::Normal, true, "default",
         {"toobj_doctor_runstate_startover", "totype_invention_changestate_default"}},
        {"patient", Difficulty::Hard, true, "default",
         {"toobj_doctor_runstate_startover", "totype_invention_changestate_default"}},
        {"patient", Difficulty::Normal, false, "better2-owww", {}},
        {"button", Difficulty::Normal, true, "better2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(static_cast<int>(c.difficulty)) + (c.bRun ? " run" : " entered"));
        // Difficulty is global, so each case sets it before its object is made.
        Globals().g_nDifficulty = c.difficulty;
        const auto parent = std::make_shared<testing::RecordingParent>();
        // Starting in better2 makes better2 the return state RunState queues.
        const auto patient = MakeActor("bear", c.type, {"default", "better1", "better2", "better2-owww"}, "better2");
        patient->SetParent(parent);

        if (c.bRun) {
            patient->RunState("better2-owww");
        } else {
            patient->ProcessState("better2-owww");
        }
        EXPECT_EQ(patient->CurrentState(), "better2-owww");
        // 100 ms covers the hurt animation's two frames, ending the state.
        Advance(100);
        EXPECT_EQ(patient->CurrentState(), c.endsIn);
        EXPECT_EQ(parent->messages, c.messages);
        EXPECT_TRUE(patient->m_colStateQueue.empty());
        patient->TurnOff();
    }
}

// On an object never turned on, ProcessState records the state but starts no timer and shows no
// frames. Only the doctor's greet still plays its sound; the doctor's play state and every nurse
// state play none.
TEST_F(StatesTest, AnObjectThatIsOffOnlyRecordsItsStateButTheDoctorStillSpeaks) {
    struct Case {
        std::string name;
        std::string state;
        std::string sound;  // the sound state started, "" for none
    };
    const std::vector<Case> cases = {
        {"doctor", "greet", "hello"},
        {"doctor", "play", ""},
        {"nurse", "greet", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.state);
        auto object = testing::MakeObject(c.name);
        GiveSound(object, "hello", 1.0);
        GiveSound(object, "subgame_tune", 1.0);
        testing::AddFrame(*object, "f1", 0, 0, 10, 10);
        testing::AddFrame(*object, "f2", 0, 0, 10, 10);
        testing::AddAnimation(*object, "wave", 100, true, {{"f1", "f2"}});
        testing::AddState(*object, "greet", "hello", "wave");
        testing::AddState(*object, "play", "subgame_tune", "wave");

        object->ProcessState(c.state);
        Advance(200);
        EXPECT_EQ(object->CurrentState(), c.state);
        EXPECT_EQ(object->m_strCurrSoundState, c.sound);
        // After 200 ms a playing sound stands near 0.2, above 0.1; a silent one stays below.
        EXPECT_EQ(Position(*object) > 0.1, !c.sound.empty()) << "the sound is heard";
        EXPECT_EQ(object->TimerID, 0) << "no animation while off";
        EXPECT_TRUE(object->m_colCurrFrames.empty());

        object->TurnOn();
        EXPECT_NE(object->TimerID, 0);
        object->TurnOff();
    }
}

// Hum runs 300 ms before "next". "unchanged" lets hum go on to about 0.6; "nothing" stops and
// rewinds hum while still naming it current; "chime" starts chime, about 0.3 after 300 ms. The
// previous sound is hum in each case.
TEST_F(StatesTest, AStateSoundReplacesStopsOrKeepsThePreviousSound) {
    struct Case {
        std::string sound;
        bool bHumGoesOn;
        std::string current;
    };
    const std::vector<Case> cases = {
        {"unchanged", true, "hum"},
        {"nothing", false, "hum"},  // the last sound started is still named
        {"chime", false, "chime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        auto object = testing::MakeObject("clock");
        const auto hum = GiveSound(object, "hum", 2.0);
        GiveSound(object, "chime", 2.0);
        testing::AddState(*object, "humming", "hum");
        testing::AddState(*object, "next", c.sound);
        object->ProcessState("humming");
        object->TurnOn();
        Advance(300);

        object->ProcessState("next");
        EXPECT_EQ(object->m_strPrevSoundState, "hum");
        EXPECT_EQ(object->m_strCurrSoundState, c.current);
        Advance(300);
        const std::string playing = object->GetDShowObj()->FileName();
        if (c.bHumGoesOn) {
            EXPECT_EQ(playing, "\\hum.wma");
            EXPECT_NEAR(Position(*object), 0.6, 0.05);
        } else if (c.current == "hum") {
            EXPECT_EQ(Position(*object), 0.0) << "stopped and rewound";
        } else {
            EXPECT_EQ(playing, "\\" + c.current + ".wma");
            EXPECT_NEAR(Position(*object), 0.3, 0.05);
        }
        object->TurnOff();
    }
}

// A state the object lacks: ProcessState answers "nothing", and RunState leaves jump running with
// idle still queued, without any report.
TEST_F(StatesTest, AStateTheObjectDoesNotHaveChangesNothing) {
    const auto object = MakeActor("hopper", "button", {"jump"});
    object->RunState("jump");
    EXPECT_EQ(object->ProcessState("fly"), "nothing");
    object->RunState("fly");
    EXPECT_EQ(object->CurrentState(), "jump");
    EXPECT_EQ(object->m_colStateQueue, Names{"idle"});
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace tovrik
