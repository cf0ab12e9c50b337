/*
 * Drives the promotion service against a loopback server told to fail in chosen ways, then checks
 * the log, the request count and what the placements show. A test writes the list or sets its
 * fault before enter(), because enter() loads the scene and runs the first frame. After that
 * pace() and paceUntil() move game time on, and the server's hit count is read beside the
 * service's own fields. A fault stays in force across requests until the test sets Fault::None or
 * releases a held answer.
 */
#include <gmock/gmock.h>

#include "engine/testing/case_name.h"
#include "promo_stage.h"

namespace {

using promotest::PromoStage;
using ::testing::ElementsAre;

// Counts matching lines, not matches: a line holding the text twice adds one. The waits that
// compare with 1 stop holding once the same message is logged again.
int count(const std::deque<std::string>& log, const std::string& part) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

struct FailureCase {
    const char* label;
    promo::Fault fault;
};

class ListFailures : public PromoStage, public ::testing::WithParamInterface<FailureCase> {};

const FailureCase kFailures[] = {
    {"404", promo::Fault::NotFound},
    {"500", promo::Fault::ServerError},
    {"204, a success without the list", promo::Fault::NoContent},
    {"dropped connection", promo::Fault::Drop},
    {"oversized body", promo::Fault::Oversized},
};

TEST_P(ListFailures, AreRetriedWithTheBackOffUntilTheListArrives) {
    serveList({{"com.example.a"}});
    server.setFault("/apps.json", GetParam().fault);
    // Far below the server's megabyte: the client stops reading at its cap.
    http().setMaxBodyBytes(64 * 1024);
    enter();
    // The log line marks the start of the wait, so the pauses that follow are measured from the
    // failure and not from the scene load.
    ASSERT_TRUE(paceUntil([&] { return count(stage.log(), "next try in 1 s") == 1; }));
    pace(0.8);
    EXPECT_EQ(server.hits("/apps.json"), 1) << "no new attempt within the first second";
    ASSERT_TRUE(paceUntil([&] { return count(stage.log(), "next try in 2 s") == 1; }));
    // 102 frames, 0.3 s short of the 2 s wait, so a third request here would mean the wait was
    // cut.
    pace(1.7);
    EXPECT_EQ(server.hits("/apps.json"), 2) << "the second wait is 2 s";
    EXPECT_EQ(service().waitTime, 2) << "raised once the second wait is over";
    EXPECT_FALSE(service().adsFetched);

    // Cleared while the client is still waiting, so the next attempt succeeds: two failed requests
    // and this one make the 3 hits.
    server.setFault("/apps.json", promo::Fault::None);
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    EXPECT_EQ(server.hits("/apps.json"), 3);
    EXPECT_THAT(bundles(), ElementsAre("com.example.a"));
}

// The labels hold spaces and commas, which GoogleTest does not accept in a parameter name, so they
// pass through caseName.
INSTANTIATE_TEST_SUITE_P(Table, ListFailures, ::testing::ValuesIn(kFailures), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

TEST_F(PromoStage, OfflineAttemptsWaitLongerEachTimeUpToTenSeconds) {
    serveList({{"com.example.a"}});
    stage.runtime().device().reachability = engine::NetworkReachability::NotReachable;
    enter();
    // The waits run 1, 2, ... 10, 10 s: waitTime after each cumulative wait.
    const std::pair<double, int> checkpoints[] = {{0.5, 1},  {1.5, 2},   {3.5, 3},   {6.5, 4},
                                                  {10.5, 5}, {45.5, 10}, {55.5, 10}, {65.5, 10}};
    double at = 0;
    for (auto [time, wait] : checkpoints) {
        // advance() takes a step, while the table holds times since the start. The waits end at 1,
        // 3, 6, 10 and, after nine of them, 45 s; half a second later waitTime already holds the
        // next wait, so 45.5 s reads 10.
        stage.advance(time - at);
        at = time;
        EXPECT_EQ(service().waitTime, wait) << "at " << time << " s";
    }
    EXPECT_EQ(server.hits("/apps.json"), 0);
    stage.runtime().device().reachability =
        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // At 65.5 s the current wait has about 9.5 s left, well inside the 60 s that paceUntil allows.
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    EXPECT_EQ(server.hits("/apps.json"), 1);
}

TEST_F(PromoStage, ABodyThatDoesNotReadEndsTheFetchWithPlacementsWaiting) {
    server.setFault("/apps.json", promo::Fault::BadBody);
    enter();
    ASSERT_TRUE(paceUntil([&] { return count(stage.log(), "does not read") == 1; }));
    // Longer than the first two back-off waits together (1 + 2 s), so a retry would show up as a
    // second hit.
    pace(5);
    EXPECT_FALSE(service().adsFetched);
    EXPECT_EQ(server.hits("/apps.json"), 1)
        << "a list that came but does not read is not asked again";
    EXPECT_FALSE(shown(iconPath(0)));
}

TEST_F(PromoStage, AnIconThatFailsOrIsTooLargeLeavesItsPlacementBlank) {
    // One pixel over the limit on one side is enough to be refused; the height of 1 keeps the file
    // small.
    writeIcon("huge.png", firebell::ServerIconAD::kMaxIconSide + 1, 1);
    serveList(
        {{"com.example.a"}, {"com.example.b", true, "b.png"}, {"com.example.c", true, "huge.png"}});
    server.setFault("/icons/b.png", promo::Fault::NotFound);
    enter();
    // The good icon must show as well, which proves that two failures beside it do not hold it
    // back.
    ASSERT_TRUE(paceUntil([&] {
        return icon(0).showingAd && count(stage.log(), "the icon of com.example.b did not load") &&
               count(stage.log(), "the icon of com.example.c is 1025 x 1 pixels");
    }));
    pace(3);
    EXPECT_FALSE(service().fetchedAds[1].ready);
    EXPECT_FALSE(service().fetchedAds[2].ready);
    EXPECT_FALSE(icon(1).showingAd);
    EXPECT_FALSE(icon(2).showingAd);
}

TEST_F(PromoStage, ASlowServerNeverHoldsUpAFrame) {
    serveList({{"com.example.a"}});
    server.setFault("/apps.json", promo::Fault::Slow);  // answers once released
    enter();
    // Once the hit is counted the request is out and its answer held, so the frames below run with
    // a fetch in progress.
    ASSERT_TRUE(paceUntil([&] { return server.hits("/apps.json") == 1; }));
    // A client that waited for the answer inside a frame would come back with the list.
    stage.frames(120);
    EXPECT_FALSE(service().adsFetched);

    server.release();
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    EXPECT_THAT(bundles(), ElementsAre("com.example.a"));
}

}  // namespace
