#include "engine/core/log.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// A long run keeps only the latest lines in memory, while the sink still sees every one.
TEST(Log, KeepsTheLatestLinesAndHandsEveryLineToTheSink) {
    engine::Log log(3);
    std::vector<std::string> printed;
    log.setSink([&](const std::string& line) { printed.push_back(line); });
    for (const char* line : {"a", "b", "c", "d", "b"})
        log.write(line);
    EXPECT_THAT(log.lines(), ElementsAre("c", "d", "b"));
    EXPECT_THAT(printed, ElementsAre("a", "b", "c", "d", "b"));
    EXPECT_EQ(log.total(), 5u);
    EXPECT_FALSE(log.contains("a")) << "gone from the window";
    EXPECT_TRUE(log.contains("b"));

    log.clear();
    EXPECT_TRUE(log.lines().empty());
    log.write("e");
    EXPECT_THAT(log.lines(), ElementsAre("e"));
    EXPECT_EQ(log.total(), 6u);
}

TEST(Log, TheDefaultWindowHoldsTenThousandLines) {
    engine::Log log;
    for (size_t i = 0; i < engine::Log::kKeptLines + 2; ++i)
        log.write(std::to_string(i));
    ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(log.lines().front(), "2");
    EXPECT_EQ(log.lines().back(), std::to_string(engine::Log::kKeptLines + 1));

    engine::Log least(0);  // a window of nothing would make every log expectation fail
    least.write("x");
    least.write("y");
    EXPECT_THAT(least.lines(), ElementsAre("y"));
}

}  // namespace
