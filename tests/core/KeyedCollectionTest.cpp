/*
 * Tests KeyedCollection in one sequence: items counted from 1 in the order added, keys compared
 * without case, refusal of a duplicate key, insertion before an index, removal by key, and
 * re-adding a removed key.
 */
#include "core/KeyedCollection.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

// Item and IndexOf count from 1. Item(0) and Item(Count() + 1) give nullptr. An unkeyed item still
// counts and has a position.
TEST(KeyedCollection, KeepsOrderCountsFromOneAndIgnoresKeyCase) {
    KeyedCollection<int> c;
    ASSERT_TRUE(c.Add("Door", 1));
    ASSERT_TRUE(c.Add("patient", 2));
    c.AddUnkeyed(3);
    EXPECT_FALSE(c.Add("DOOR", 9)) << "a present key is refused";
    EXPECT_EQ(c.Count(), 3u);
    EXPECT_EQ(*c.Item(1), 1);
    EXPECT_EQ(*c.Item(3), 3);
    EXPECT_EQ(c.Item(0), nullptr);
    EXPECT_EQ(c.Item(4), nullptr);
    EXPECT_EQ(c.IndexOf("PATIENT"), 2u);
    ASSERT_NE(c.Find("door"), nullptr);
    EXPECT_EQ(*c.Find("door"), 1);
    EXPECT_EQ(c.Find("nothing"), nullptr);

    // Inserting before position 1 shifts the others up: Door to 2 and patient to 3.
    ASSERT_TRUE(c.AddBefore(1, "first", 0));
    EXPECT_EQ(*c.Item(1), 0);
    EXPECT_TRUE(c.Remove("Door"));
    EXPECT_FALSE(c.Remove("Door"));
    // Removing Door moves patient back from 3 to 2.
    EXPECT_EQ(c.IndexOf("patient"), 2u);
    ASSERT_TRUE(c.Add("door", 4)) << "a removed key may be added again";
    // A re-added key goes to the end: Item(Count()) is the last item.
    EXPECT_EQ(*c.Item(c.Count()), 4);
}

}  // namespace
}  // namespace tovrik
