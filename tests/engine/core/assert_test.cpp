// Programmer errors stop the run and name the place: a Ref used after its target is gone, the
// value of a failed Result taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"

namespace {

using engine::AssertFailure;
using engine::Failure;
using engine::Ref;
using engine::Result;

struct Target : engine::Trackable {
    int health = 100;
};

// Turns a failed check into an exception the test can catch, so the run goes on.
struct Caught {
    // Owned copies of the failure's texts: the exception is read in a catch block, after the
    // handler that was given the failure has been left.
    std::string file;
    unsigned line;
    std::string expression;
    std::string what;
};

class Checks : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!FIREBELL_ASSERTS) GTEST_SKIP() << "checks are off in this build";
        // Throwing leaves the failed check at once, so the code behind it never goes on with a
        // dead target or a missing value.
        previous_ = engine::setAssertHandler([](const AssertFailure& f) {
            throw Caught{f.where.file_name(), static_cast<unsigned>(f.where.line()), f.expression,
                         f.what};
        });
    }
    // GoogleTest calls TearDown even when SetUp has skipped the test. No handler was replaced
    // then, previous_ is still null, and nothing is put back.
    void TearDown() override {
        if (previous_) engine::setAssertHandler(previous_);
    }

  private:
    engine::AssertHandler previous_ = nullptr;
};

// The size is compared first, because the subtraction is unsigned and would wrap round for a text
// shorter than its ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(Checks, DeadOrEmptyRefUsedIsCaughtInRef) {
    auto target = std::make_unique<Target>();
    Ref<Target> ref(*target);
    EXPECT_EQ(ref->health, 100);  // alive: no check fails
    target.reset();
    Ref<Target> empty;
    for (const Ref<Target>* used : {&ref, &empty}) {
        try {
            (void)(*used)->health;
            ADD_FAILURE() << "no check failed";
        } catch (const Caught& c) {
            // An overloaded -> has no parameter that could carry the caller's place, so the
            // failure names ref.h and not this test.
            EXPECT_TRUE(endsWith(c.file, "engine/core/ref.h")) << c.file;
            EXPECT_EQ(c.what, "a Ref used whose target is gone or was never set");
            EXPECT_EQ(c.expression, "target");
        }
    }
}

TEST_F(Checks, FailedResultValueNamesTheCallersLine) {
    Result<int> failed = Failure{"no such file"};
    Result<int> fine = 7;
    EXPECT_EQ(fine.value() + *fine, 14);
    unsigned line = 0;
    try {
        // Has to stay directly above the call to value(): a line put between them makes the
        // expected number wrong.
        line = __LINE__ + 1;
        (void)failed.value();
        ADD_FAILURE() << "no check failed";
    } catch (const Caught& c) {
        EXPECT_TRUE(endsWith(c.file, "assert_test.cpp")) << c.file;
        EXPECT_EQ(c.line, line);
        EXPECT_EQ(c.what, "the value of a failed Result taken");
    }
    EXPECT_THROW((void)std::move(failed).value(), Caught);
}

// Doesn't use the Checks fixture, so the default handler is in place. The statement runs in a
// child process, and the pattern is matched against what that prints to stderr.
TEST(ChecksDeathTest, DefaultHandlerPrintsThePlaceAndStops) {
    if (!FIREBELL_ASSERTS) GTEST_SKIP() << "checks are off in this build";
    Result<int> failed = Failure{"no such file"};
    EXPECT_DEATH((void)failed.value(),
                 R"(assert_test\.cpp:[0-9]+: the value of a failed Result taken \(ok\(\)\))");
}

}  // namespace
