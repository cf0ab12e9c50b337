/*
 * Writes events through the Analytics service and reads the file back, checking that each event is
 * one JSON line, that a later session appends, and that a path that cannot be written costs events
 * but nothing else.
 */
#include <gmock/gmock.h>

#include "engine/kits/analytics.h"
#include "kit_stage.h"

namespace {

using engine::Analytics;
using firebell_test::KitStage;
using firebell_test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Analytics, EventsAreAppendedAsJsonLinesAcrossSessions) {
    KitStage kits;
    auto& analytics = kits.kit<Analytics>();
    analytics.initialize();
    // The second call adds nothing: the three lines expected below are one session_start and the
    // two events.
    analytics.initialize();
    kits.stage.advance(0.5);
    analytics.designEvent("eventName", 50);
    analytics.event("level_start", {{"level", 3}, {"mode", "fire"}});

    auto lines = kits.analyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1]["event"], "eventName");
    EXPECT_EQ(lines[1]["kind"], "design");
    EXPECT_EQ(lines[1]["value"], 50);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(lines[2]["level"], 3);
    EXPECT_EQ(lines[2]["mode"], "fire");

    kits.reinstall({});  // the next run writes after what the last one left
    kits.kit<Analytics>().initialize();
    lines = kits.analyticsLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]["event"], "session_start");
}

TEST(Analytics, AFileThatCannotBeWrittenLogsOnceAndDropsEvents) {
    TempFolder folder;
    const auto blocker = folder.path() / "not-a-folder";
    // A plain file stands where a folder is needed, so the path below it can never be opened. The
    // temporary stream closes at the end of the statement, before Analytics is built.
    std::ofstream(blocker) << "x";
    engine::Runtime runtime;
    Analytics analytics(runtime, blocker / "analytics.jsonl");

    analytics.initialize();
    analytics.designEvent("eventName", 50);
    analytics.event("again");
    // The three are the session_start from initialize and the two events; only the first failure
    // is logged.
    EXPECT_EQ(analytics.droppedEvents(), 3);
    EXPECT_THAT(runtime.log().lines(), ElementsAre(HasSubstr("Analytics: cannot write")));
}

}  // namespace
