/*
 * Checks when the rating prompt may appear and what each answer leaves behind. The tests write
 * counters into the saved preferences as if from earlier runs, then ask the prompt to show itself
 * and read back its state, the preferences and the addresses the device opened. The prompt and the
 * tests share those preferences, so the order of writing and asking matters.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/kits/rating_prompt.h"
#include "kit_stage.h"

namespace {

using engine::RatingAnswer;
using engine::RatingPrompt;
using firebell_test::KitStage;
using ::testing::ElementsAre;

constexpr int64_t kDay = 24 * 60 * 60;

// Minimums small enough to reach within a test; the identifier ends up in the store page's
// address.
KitStage::Overrides conditions() {
    return {{"rating.minLaunches", "2"},      {"rating.minCustomEvents", "3"},
            {"rating.minPlayMinutes", "1"},   {"rating.minDaysSinceFirstOpen", "1"},
            {"rating.minStarsForStore", "4"}, {"app.identifier", "com.firebell.game"}};
}

// Saved progress as an earlier run would have left it; this run counts one launch more.
void earlierRuns(KitStage& kits, int launches, int events, int playSeconds, int64_t daysAgo) {
    // Call this before the prompt is first asked, since this run's launch is added to the saved
    // count: 1 saved launch becomes 2 and meets the minimum.
    auto& prefs = kits.prefs();
    prefs.setInt(RatingPrompt::kLaunchesKey, launches);
    prefs.setInt(RatingPrompt::kCustomEventsKey, events);
    prefs.setInt(RatingPrompt::kPlaySecondsKey, playSeconds);
    // The first open is kept in whole minutes, which fits a 32-bit preference. One day back from
    // 1,700,000,000 s gives 28,331,893, exactly 1,440 minutes before the clock's 28,333,333.
    prefs.setInt(RatingPrompt::kFirstOpenKey,
                 static_cast<int32_t>((kits.clockSeconds - daysAgo * kDay) / 60));
}

TEST(RatingPrompt, ShowsOnlyWhenEveryMinimumIsReached) {
    struct Case {
        const char* why;
        int launches, events, playSeconds;
        int64_t daysAgo;
        // Value for the finished key: 0 leaves the key unwritten, 1 means rated and 2 means
        // declined for good.
        int finished;
        bool shows;
    };
    // Each failing row differs from the first in a single value, such as 59 seconds of play
    // against a minimum of one minute, so a wrong result points at one condition.
    const Case cases[] = {
        {"all reached", 1, 3, 60, 1, 0, true},          {"too few launches", 0, 3, 60, 1, 0, false},
        {"too few events", 1, 2, 60, 1, 0, false},      {"too little play", 1, 3, 59, 1, 0, false},
        {"opened too recently", 1, 3, 60, 0, 0, false}, {"already rated", 1, 3, 60, 1, 1, false},
        {"declined for good", 1, 3, 60, 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        KitStage kits(conditions());
        earlierRuns(kits, c.launches, c.events, c.playSeconds, c.daysAgo);
        if (c.finished) kits.prefs().setInt(RatingPrompt::kFinishedKey, c.finished);
        auto& rating = kits.kit<RatingPrompt>();
        EXPECT_EQ(rating.showIfConditionsMet(), c.shows);
        EXPECT_EQ(rating.shown(), c.shows);
    }
}

TEST(RatingPrompt, CountersLiveUnderItsOwnKeys) {
    KitStage kits(conditions());
    auto& rating = kits.kit<RatingPrompt>();
    kits.stage.frames(3);
    rating.incrementCustomEvent();
    rating.incrementCustomEvent();
    kits.stage.advance(31);

    auto& prefs = kits.prefs();
    EXPECT_EQ(prefs.getInt(RatingPrompt::kLaunchesKey), 1);  // one run, however many frames
    EXPECT_EQ(prefs.getInt(RatingPrompt::kCustomEventsKey), 2);
    // The saved play time may trail the real one while the session runs, hence a lower bound here
    // and the exact 31 only after shutdown().
    EXPECT_GE(prefs.getInt(RatingPrompt::kPlaySecondsKey), 30);
    EXPECT_EQ(prefs.getInt(RatingPrompt::kFirstOpenKey), kits.clockSeconds / 60);
    for (const auto& [key, value] : prefs.all())
        EXPECT_EQ(key.rfind("rating.", 0), 0u) << key;

    kits.runtime().shutdown();  // the rest of the session's play time is kept
    EXPECT_EQ(prefs.getInt(RatingPrompt::kPlaySecondsKey), 31);
}

// A wrapped counter would read as a first launch and start the prompt's count over.
TEST(RatingPrompt, CountersAtTheirLimitStayThere) {
    constexpr int kMost = std::numeric_limits<int32_t>::max();
    KitStage kits(conditions());
    earlierRuns(kits, kMost, kMost, kMost, 3);
    auto& rating = kits.kit<RatingPrompt>();
    rating.incrementCustomEvent();
    // Long enough for play time to be added to a counter that is already full.
    kits.stage.advance(31);
    EXPECT_EQ(rating.playSeconds(), kMost);
    kits.runtime().shutdown();

    auto& prefs = kits.prefs();
    for (std::string_view key : {RatingPrompt::kLaunchesKey, RatingPrompt::kCustomEventsKey,
                                 RatingPrompt::kPlaySecondsKey})
        EXPECT_EQ(prefs.getInt(key), kMost) << key;
    EXPECT_TRUE(rating.showIfConditionsMet());
}

TEST(RatingPrompt, RatingHighOpensTheStorePageAndEndsThePrompts) {
    // With a minimum of 4 stars, 5 opens the store page and 3 opens nothing, yet both close the
    // prompt and bar the next one.
    for (int stars : {5, 3}) {
        SCOPED_TRACE(stars);
        KitStage kits(conditions());
        earlierRuns(kits, 5, 5, 600, 3);
        auto& rating = kits.kit<RatingPrompt>();
        std::vector<RatingAnswer> answers;
        rating.addCloseHandler([&](RatingAnswer a) { answers.push_back(a); });
        ASSERT_TRUE(rating.showIfConditionsMet());

        rating.answerRate(stars);
        EXPECT_FALSE(rating.shown());
        EXPECT_THAT(answers, ElementsAre(RatingAnswer::Rate));
        const auto& urls = kits.runtime().device().openedUrls;
        const std::vector<std::string> storePage = {
            "https://store.firebell.example/apps/details?id=com.firebell.game"};
        EXPECT_EQ(urls, stars >= 4 ? storePage : std::vector<std::string>{});
        EXPECT_FALSE(rating.showIfConditionsMet());
    }
}

TEST(RatingPrompt, LaterAsksAgainOnceEarnedAndNeverDoesNot) {
    KitStage kits(conditions());
    earlierRuns(kits, 5, 5, 600, 3);
    auto& rating = kits.kit<RatingPrompt>();
    EXPECT_EQ(rating.lastAnswer(), std::nullopt);
    ASSERT_TRUE(rating.showIfConditionsMet());
    rating.answerLater();
    EXPECT_FALSE(rating.shown());
    EXPECT_EQ(rating.lastAnswer(), RatingAnswer::Later);
    EXPECT_FALSE(rating.showIfConditionsMet());
    EXPECT_EQ(rating.customEvents(), 0);

    // This run's launch is already counted, so the minimum of 2 is written whole, and three new
    // events replace those that Later cleared. Play time and the clock are left alone and still
    // meet their minimums.
    kits.prefs().setInt(RatingPrompt::kLaunchesKey, 2);
    for (int i = 0; i < 3; ++i)
        rating.incrementCustomEvent();
    ASSERT_TRUE(rating.showIfConditionsMet());
    rating.answerNever();
    EXPECT_FALSE(rating.shown());
    EXPECT_EQ(rating.lastAnswer(), RatingAnswer::Never);
    // The refused request between the two prompts does not count as shown.
    EXPECT_EQ(rating.timesShown(), 2);
    EXPECT_EQ(kits.prefs().getInt(RatingPrompt::kFinishedKey), 2);
    // Ten events, well over the minimum of 3, do not outweigh the finished mark.
    for (int i = 0; i < 10; ++i)
        rating.incrementCustomEvent();
    EXPECT_FALSE(rating.showIfConditionsMet());
    EXPECT_TRUE(kits.runtime().device().openedUrls.empty());
}

}  // namespace
