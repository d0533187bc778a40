#include "scripting/Condition.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

struct ConditionCase {
    const char* condition;
    const char* action;
    bool expected;
};

TEST(ScriptCondition, MatchesPatternsByTheFirstOccurrenceRule) {
    const ConditionCase cases[] = {
        // No star: equal, ignoring case.
        {" action = handmouseclick", "HandMouseClick", true},
        {" action = hand", "handmouseclick", false},
        // A leading star: the first occurrence of the rest must end the value.
        {" action = *mouseclick", "handmouseclickdoor", false},
        {" action = *mouseclickdoor", "handmouseclickdoor", true},
        {" action = *CLICK", "handclick", true},
        {" action = *click", "clickmouseclick", false},
        {" action = *hand", "nothandmouseoverhand", false},
        // A middle star joins its halves: the value must start with them.
        {" action = hand*click", "handclick", true},
        {" action = hand*click", "handmouseclick", false},
        {" action = hand*click", "xhandclick", false},
        // A trailing star: the value must start with the rest.
        {" action = hand*", "handmouseover", true},
        {" action = hand*", "Hand", true},
        {" action = hand*", "toolhand", false},
        // A star alone: any non-empty value.
        {" action = *", "x", true},
        {" action = *", "", false},
        // Empty values match no pattern but an empty one.
        {" action = a*", "", false},
        {" action = *a", "", false},
        {" action = a", "", false},
        // The second word is never looked at; words past the third are ignored.
        {"action is hand*", "handclick", true},
        {"  action   =   hand*  extra", "handclick", true},
        // Fewer than three words, or a variable the run does not hold: false.
        {" action", "x", false},
        {" action =", "x", false},
        {"", "x", false},
        {" other = *", "x", false},
    };
    for (const ConditionCase& c : cases) {
        ScriptVariables variables;
        ASSERT_TRUE(variables.Add("action", variable{"action", c.action}));
        EXPECT_EQ(EvaluateCondition(c.condition, variables), c.expected)
            << "'" << c.condition << "' on '" << c.action << "'";
    }
}

}  // namespace
}  // namespace tovrik
