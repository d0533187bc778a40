#include "subgames/PointSystemObject.h"

#include "SubgameFixture.h"

namespace tovrik {
namespace {

using PointSystemTest = testing::EngineFixture;

TEST_F(PointSystemTest, MessagesChangeTheTotals) {
    struct Case {
        std::vector<std::string> messages;
        std::vector<std::pair<std::string, int16_t>> totals;
        size_t nClasses;
        size_t nForwarded = 0;
        size_t nReports = 0;
    };
    const Case cases[] = {
        {{"addpoints_Hits_5", "ADDPOINTS_hits_3"}, {{"Hits", 8}}, 1},
        {{"addpoints_a_1_b_2"}, {{"a", 1}, {"b", 2}}, 2},
        {{"removepoints_misses_4"}, {{"misses", -4}}, 1},
        {{"addpoints", "addpoints_lonely"}, {}, 0},
        {{"addpoints_a_1_b_2_c"}, {{"a", 1}, {"b", 2}}, 2},        // n = 5: two pairs, the name alone is ignored
        {{"addpoints_a_1_b"}, {{"a", 1}}, 1},                      // n = 3: only the complete pair
        {{"addpoints__a___3_"}, {{"a", 3}}, 1},                    // empty pieces are dropped
        {{"addpoints_a_2_a_3"}, {{"a", 5}}, 1},                    // one class twice: both apply
        {{"addclass_a", "addpoints_a_7", "addclass_A"}, {{"a", 7}}, 1},  // an existing class keeps its total
        {{"addclass_a_9"}, {{"a", 0}}, 1},
        {{"showobj_addpoints_a_1"}, {}, 0},                        // not a command word first
        {{"launch_addpoints"}, {}, 0, 1},                          // unknown verbs go up the tree
        {{"addpoints_a_x_b_2"}, {{"b", 2}}, 1, 0, 1},              // a non-number is reported, its pair skipped
        {{"addpoints_a_32767", "addpoints_a_1", "addpoints_a_1"}, {{"a", 32767}}, 1, 0, 1},  // reported once
        {{"removepoints_a_32768"}, {}, 0, 0, 1},                   // no 16-bit amount
        {{"addclass"}, {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        reports.clear();
        auto parent = std::make_shared<testing::RecordingTop>();
        auto points = std::make_shared<PointSystemObject>();
        points->ObjectName = "points";
        points->SetParent(parent);
        for (const std::string& message : c.messages) {
            points->HandleMessage(message, nullptr);
        }
        EXPECT_EQ(points->m_colPointItems.Count(), c.nClasses);
        for (const auto& [name, total] : c.totals) {
            EXPECT_EQ(points->Points(name), total) << name;
        }
        EXPECT_EQ(parent->messages.size(), c.nForwarded);
        EXPECT_EQ(reports.size(), c.nReports);
    }
}

TEST_F(PointSystemTest, AClassKeepsTheSpellingOfItsFirstMessage) {
    PointSystemObject points;
    points.HandleMessage("addpoints_Hits_5", nullptr);
    points.HandleMessage("addpoints_HITS_3", nullptr);
    ASSERT_EQ(points.m_colPointItems.Count(), 1u);
    EXPECT_EQ(points.m_colPointItems.Item(1)->m_strPointClassName, "Hits");
    EXPECT_EQ(points.m_colPointItems.Item(1)->m_nPoints, 8);
}

}  // namespace
}  // namespace tovrik
