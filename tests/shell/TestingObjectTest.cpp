/*
 * Tests TestingObject. Initialize registers an id with a file, an optional text box and a
 * threshold, and empties the file. LogEvent keeps an event whose level is at most that threshold
 * for an id matched without case. Events for unknown ids are dropped, and a second registration of
 * one id is reported. RegisterNewEventFile writes a header line before any event. Debug mode sends
 * events to the window newest first. ReceiveDiagnostics routes reports into the log while the log
 * exists.
 */
#include "shell/TestingObject.h"

#include "EngineFixture.h"

namespace tovrik {
namespace {

using TestingObjectTest = testing::EngineFixture;

TEST_F(TestingObjectTest, ThresholdDecidesAndIdsIgnoreCase) {
    game.Write("general.txt", "old content\r\n");
    {
        TestingObject log;
        log.Initialize("general", "general.txt", nullptr, 10);
        EXPECT_EQ(game.Read("general.txt"), "") << "start-up empties the log";
        log.LogEvent("missing thing", 20, "general");
        // With threshold 10, levels 10 and 0 are kept and 20 is dropped.
        log.LogEvent("warning", 10, "General");
        log.LogEvent("progress", 0, "GENERAL");
        log.LogEvent("elsewhere", 0, "unregistered");
    }
    EXPECT_EQ(game.Read("general.txt"), "warning\r\nprogress\r\n");
}

TEST_F(TestingObjectTest, NewEventFileStartsWithItsFirstLine) {
    TestingObject log;
    log.RegisterNewEventFile("Screens", "screens-log.txt", 0);
    log.LogEvent("cs_hall", 0, "screens");
    log.Initialize("screens", "other.txt", nullptr, 0);
    EXPECT_EQ(reports.size(), 1u) << "a second registration of one id is reported";
    EXPECT_EQ(game.Read("screens-log.txt"), "Initializing the Event Log\r\ncs_hall\r\n");
}

TEST_F(TestingObjectTest, DebugWindowGetsNewestFirst) {
    Debomb_Window window;
    TestingObject log(false, true);
    log.Initialize("general", "general.txt", &window.txt_diffuse, 10);
    log.LogEvent("first", 0, "general");
    log.LogEvent("second", 10, "general");
    log.LogEvent("dropped", 20, "general");
    // In this mode nothing goes to general.txt; "dropped", at level 20, is over the threshold.
    EXPECT_EQ(window.txt_diffuse.Text, "second\r\nfirst\r\n");
    EXPECT_EQ(game.Read("general.txt"), "");
}

TEST_F(TestingObjectTest, DiagnosticsBecomeEvents) {
    {
        TestingObject log;
        log.Initialize("diagnostics", "diagnostics.txt", nullptr, 10);
        log.ReceiveDiagnostics("diagnostics");
        // A located report is logged as "path:line: message".
        diag::ReportAt("\\Info\\door.txt", 4, "'x' is not a number");
        diag::Report(Severity::Missing, "not written: above the threshold");
    }
    diag::Warn("after the log is gone");  // must not reach a dead log
    EXPECT_EQ(game.Read("diagnostics.txt"), "\\Info\\door.txt:4: 'x' is not a number\r\n");
}

}  // namespace
}  // namespace tovrik
