/*
 * Checks script name rules, variable substitution, the running of single statements and of whole
 * scripts against a FakeScriptObject, by comparing the calls it records. Every case builds a fresh
 * object, so its calls list holds only that case's effects. Printed gives a script's text, which
 * is compared before and after runs to show that running a script leaves the parsed script
 * unchanged, even when it is shared, run recursively or dropped by its object mid-run.
 */
#include "scripting/Interpreter.h"

#include "CapturedReports.h"
#include "FakeScriptObject.h"
#include "scripting/NameRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tovrik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeScriptObject;
using testing::Lines;

std::vector<std::string> Printed(const ScriptState& script) {
    std::vector<std::string> lines;
    script.PrintScript(lines);
    return lines;
}

// NextBetterState maps "default" in any case to better1 and adds one to the number after "better",
// but never past 32767; states without a number there, like "better", "betterx" or "better-1", are
// returned unchanged.
TEST(ScriptNames, RootNamesAndTheNextBetterState) {
    EXPECT_EQ(RootObjectName("ToolHammerObject"), "Hammer");
    EXPECT_EQ(RootObjectName("cursortoolcursor"), "cursor");
    EXPECT_EQ(RootStateName("better1-highlight"), "better1");
    EXPECT_EQ(RootStateName("highlight-highlightx"), "x");

    const std::pair<const char*, const char*> progression[] = {
        {"default", "better1"},   {"DEFAULT", "better1"}, {"better1", "better2"},   {"Better12", "better13"},
        {"4better", "better5"},  {"better", "better"},   {"betterx", "betterx"},   {"better1-owww", "better1-owww"},
        {"better32766", "better32767"}, {"better32767", "better32767"}, {"better-1", "better-1"},
        {"clicked", "clicked"},
    };
    for (const auto& [state, next] : progression) EXPECT_EQ(NextBetterState(state), next) << state;
}

// Each step replaces only the first occurrence of its variable. Later steps search text that
// earlier steps inserted, but earlier steps never run again.
TEST(ScriptSubstitution, ReplacesInOrderAndSearchesWhatEarlierStepsInserted) {
    FakeScriptObject door("ToolDoorObject", "button");
    door.parentName = "hall1";
    // The action holds "<currentregion>" and the region holds "<objecttype>", to show which
    // inserted text a later step still searches.
    door.lastAction = "handmouseclick<currentregion>";
    door.region = "knob<objecttype>";
    door.state = "better1-highlight";

    const std::pair<const char*, const char*> cases[] = {
        {"cs_<rootobjectname>", "cs_Door"},
        {"<objectname>", "ToolDoorObject"},
        {"<PARENTOBJECTNAME>", "hall1"},
        // Only the first variable of a group that the text holds is replaced, and only once.
        {"<objectname>_<rootobjectname>", "<objectname>_Door"},
        {"<objectname>_<objectname>", "ToolDoorObject_<objectname>"},
        {"<currentrootstate>_<currentstate>", "<currentrootstate>_better1-highlight"},
        {"<currentrootstate>-owww", "better1-owww"},
        // A value inserted by an earlier step is searched by a later one ...
        {"<curractionstate>", "handmouseclickknob<objecttype>"},
        // ... but not by an earlier one: "<objecttype>" inserted by the region step stays.
        {"<currentregion>", "knob<objecttype>"},
        {"<objecttype>_<currentregion>", "button_knob<objecttype>"},
        {"<incrementstate>", "better1-highlight"},
        {"<puzzlestate>", "<puzzlestate>"},
    };
    for (const auto& [argument, expected] : cases) EXPECT_EQ(SubstituteVariables(door, argument), expected) << argument;

    // A name containing "<objecttype>" is expanded by the later type step: "x<objecttype>" becomes
    // "xbutton".
    door.name = "x<objecttype>";
    EXPECT_EQ(SubstituteVariables(door, "<objectname>"), "xbutton");
    door.name = "door1";
    door.state = "default";
    EXPECT_EQ(SubstituteVariables(door, "toobj_doctor_runstate_<currentstate><objectname>"),
              "toobj_doctor_runstate_defaultdoor1");
    EXPECT_EQ(SubstituteVariables(door, "<incrementstate>"), "better1");

    // With no parent name the placeholder stays in the text while later variables are still
    // replaced.
    door.parentName.reset();  // the parent is the game logic layer
    EXPECT_EQ(SubstituteVariables(door, "cs_<parentobjectname>_<objecttype>"), "cs_<parentobjectname>_button");
}

struct InterpretCase {
    const char* statement;
    std::vector<std::string> calls;
};

// The command word ignores case and only its first argument is used; a line containing "showtype"
// anywhere, in any case, goes whole to HandleBaseMessage. A missing argument, an unknown word, or
// runsound with "<puzzlestate>" anywhere in its argument does nothing.
TEST(ScriptInterpreter, DispatchesTheFourCommandsAndShowtypeLines) {
    const InterpretCase cases[] = {
        {"mtp cs_<rootobjectname>", {"mtp cs_hammer"}},
        {"  MTP   toobj_doctor_runstate_help  ignored words", {"mtp toobj_doctor_runstate_help"}},
        {"change <incrementstate>", {"change better1"}},
        {"runsound ding", {"sound ding"}},
        {"runsound <puzzlestate>", {}},
        {"runsound piece<puzzlestate>x", {}},
        {"runstate <currentstate>-owww", {"runstate default-owww"}},
        {"runstate <currentstate>", {"runstate default"}},
        {"showtype_patient", {"base showtype_patient"}},
        {"xShowTypeY_doctor now", {"base xShowTypeY_doctor now"}},
        // Nothing happens for these.
        {"", {}},
        {"   ", {}},
        {"mtp", {}},
        {"change", {}},
        {"runsound  ", {}},
        {"runstate", {}},
        {"jump high", {}},
        {"mtpx cs_room", {}},
        {"subscript other.txt", {}},
    };
    for (const InterpretCase& c : cases) {
        FakeScriptObject hammer("toolhammer", "tool");
        Interpret(hammer, c.statement);
        EXPECT_EQ(hammer.calls, c.calls) << "'" << c.statement << "'";
    }
}

struct RunCase {
    const char* script;
    const char* action;
    std::vector<std::string> calls;
};

// Branches are tried in order and the first whose condition holds runs; an "else" line runs its
// branch even with words after it.
TEST(ScriptRuns, TakeTheFirstBranchThatHolds) {
    const char* example =
        "begin|if action = handmouseclick|runstate clicked|elseif action = *mouseover|runstate highlight|else|"
        "change default|endif|end";
    const RunCase cases[] = {
        {example, "HANDMOUSECLICK", {"runstate clicked"}},
        {example, "toolmouseover", {"runstate highlight"}},
        {example, "handmouseclickdoor", {"change default"}},
        {"if action = a|mtp 1|elseif action = a|mtp 2|endif", "a", {"mtp 1"}},
        {"if action = a|mtp 1|elseif action = b|mtp 2|endif", "c", {}},
        {"begin|mtp 1|if action = x|mtp 2|endif|mtp 3|end", "y", {"mtp 1", "mtp 3"}},
        {"if action = x|mtp 1|else anything = at all|mtp 2|endif", "y", {"mtp 2"}},
        // Broken conditionals run nothing and fail nothing.
        {"if action = end|mtp 1|endif", "end", {}},
        {"if action|mtp 1|else|mtp 2|endif", "x", {"mtp 2"}},
        {"if other = *|mtp 1|endif", "x", {}},
        {"begin||mtp 1|end", "x", {"mtp 1"}},
        {"", "x", {}},
    };
    for (const RunCase& c : cases) {
        // The state script is named "DoorScript" but stored as "doorscript", so the lookup ignores
        // case.
        FakeScriptObject door("door1");
        door.stateScript = "DoorScript";
        door.AddScript("doorscript", Lines(c.script));
        RunStateScript(door, c.action);
        EXPECT_EQ(door.calls, c.calls) << c.script << " with " << c.action;
    }
}

// The second script is stored under "click-again" yet runs for "Click", so matching uses the
// script's own name without regard to case, and every match runs in collection order. A state
// script or name of "nothing", or a missing name, runs nothing.
TEST(ScriptRuns, FindScriptsByNameAndRunEveryMatchInOrder) {
    FakeScriptObject door("door1");
    door.AddScript("click", Lines("if action = nothing|mtp first|endif"));
    door.AddScript("other", Lines("mtp other"));
    auto second = std::make_shared<ScriptState>("CLICK");
    second->Parse(Lines("mtp second"));
    ASSERT_TRUE(door.scripts.Add("click-again", second));

    RunNamedScript(door, "Click");
    EXPECT_THAT(door.calls, ElementsAre("mtp first", "mtp second"));

    door.calls.clear();
    door.stateScript = "nothing";
    RunStateScript(door, "handmouseclick");
    RunNamedScript(door, "NOTHING");
    RunNamedScript(door, "missing");
    EXPECT_THAT(door.calls, IsEmpty());
}

// One parsed script shared by two objects expands its variables for each object in turn, and its
// text is unchanged afterwards.
TEST(ScriptRuns, AGlobalScriptRunsForEachObjectThatSharesIt) {
    auto shared = std::make_shared<ScriptState>("doorscript");
    shared->Parse(Lines("begin|mtp cs_<objectname>|runstate <currentstate>-owww|end"));
    const std::vector<std::string> before = Printed(*shared);

    FakeScriptObject left("leftdoor");
    FakeScriptObject right("rightdoor");
    right.state = "better2";
    for (FakeScriptObject* door : {&left, &right}) {
        ASSERT_TRUE(door->scripts.Add("doorscript", shared));
        door->stateScript = "doorscript";
    }
    RunStateScript(left, "handmouseclick");
    RunStateScript(right, "handmouseclick");

    EXPECT_THAT(left.calls, ElementsAre("mtp cs_leftdoor", "runstate default-owww"));
    EXPECT_THAT(right.calls, ElementsAre("mtp cs_rightdoor", "runstate better2-owww"));
    EXPECT_EQ(Printed(*shared), before);
}

// Each message starts a nested run until depth 3, and each nested run finishes before the outer
// one continues: three "mtp" calls, then three "change" calls.
TEST(ScriptRuns, AScriptMayRunItselfThroughMessages) {
    FakeScriptObject button("button1");
    auto script = button.AddScript("echo", Lines("begin|mtp again|change done|end"));
    int depth = 0;
    button.onMessage = [&](std::string_view) {
        if (++depth < 3) RunNamedScript(button, "echo");
    };
    RunNamedScript(button, "echo");
    EXPECT_THAT(button.calls,
                ElementsAre("mtp again", "mtp again", "mtp again", "change done", "change done", "change done"));
    EXPECT_THAT(Printed(*script), ElementsAre("begin", "mtp again", "change done", "end"));
}

// A script that runs itself through every message is stopped at kMaxNestedRuns with a single
// report, and each run that went ahead still completes its "change after".
TEST(ScriptRuns, RunawayRecursionIsStoppedWithAReport) {
    testing::CapturedReports captured;
    FakeScriptObject button("button1");
    button.AddScript("loop", Lines("begin|mtp runscript_loop|change after|end"));
    button.onMessage = [&](std::string_view) { RunNamedScript(button, "loop"); };
    RunNamedScript(button, "loop");

    ASSERT_EQ(captured.Reports().size(), 1u);
    EXPECT_THAT(captured.Reports()[0], ::testing::HasSubstr("button1: script \"loop\" not run"));
    EXPECT_EQ(std::count(button.calls.begin(), button.calls.end(), "change after"), kMaxNestedRuns);
}

// The hook clears the object's scripts while the run is still inside them, yet the run goes on to
// "change gone".
TEST(ScriptRuns, ARunOutlivesItsObjectDroppingItsScripts) {
    FakeScriptObject button("button1");
    button.AddScript("leave", Lines("begin|mtp cs_room2|change gone|end"));
    button.onMessage = [&](std::string_view) { button.scripts.Clear(); };  // a screen change releases it
    RunNamedScript(button, "leave");
    EXPECT_THAT(button.calls, ElementsAre("mtp cs_room2", "change gone"));
}

}  // namespace
}  // namespace tovrik
