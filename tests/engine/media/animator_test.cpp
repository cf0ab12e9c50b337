/*
 * Exercises the parameter store, triggers and event delivery of an Animator placed on one object.
 * Setters go in through the component, and the tests read back both the current values and the
 * journal of calls, since the two can differ. Events are observed through Probe components on the
 * same object, which list what they receive.
 */
#include <gmock/gmock.h>

#include "engine/media/animator.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Animator;
using engine::AnimatorCall;
using ::testing::ElementsAre;

struct AnimatorTest : ::testing::Test {
    MediaStage stage;
    engine::GameObject& dragon = stage.create("dragon");
    Animator& anim = dragon.addComponent<Animator>();
};

std::vector<std::string> describe(const engine::Journal<AnimatorCall>& calls) {
    std::vector<std::string> out;
    // std::to_string prints six decimals, so cutting to four characters turns 3.500000 into 3.50.
    // This holds for values from 0 up to 10.
    for (const auto& c : calls)
        out.push_back(c.name + "=" + std::to_string(c.value).substr(0, 4));
    return out;
}

TEST_F(AnimatorTest, RecordsEverySetInOrderAndKeepsTheValues) {
    anim.setBool("walk", true);
    anim.setFloat("Speed", 3.5f);
    anim.setInteger("lane", 2);
    anim.setBool("walk", false);
    anim.setTrigger("getHit");

    EXPECT_THAT(describe(anim.calls()),
                ElementsAre("walk=1.00", "Speed=3.50", "lane=2.00", "walk=0.00", "getHit=1.00"));
    EXPECT_EQ(anim.calls().entries()[4].kind, AnimatorCall::Kind::SetTrigger);
    // The journal still has the first walk=1.00, while the stored value is that of the later set.
    EXPECT_FALSE(anim.getBool("walk"));
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 3.5f);
    EXPECT_EQ(anim.getInteger("lane"), 2);
    EXPECT_FALSE(anim.getBool("never set"));
}

TEST_F(AnimatorTest, ParameterKeepsTheTypeOfItsFirstSet) {
    anim.setFloat("Speed", 1);
    // A set of the wrong type leaves the float at 1 and adds no journal entry; the log line is its
    // one trace.
    anim.setBool("Speed", true);
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 1);
    EXPECT_EQ(anim.calls().size(), 1u);
    EXPECT_THAT(stage.log(),
                ElementsAre("Animator on dragon: parameter Speed is a float, not a bool"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetOrConsumed) {
    anim.setTrigger("hit");
    anim.setTrigger("hit");
    EXPECT_TRUE(anim.isTriggerSet("hit"));
    EXPECT_EQ(anim.triggerCount("hit"), 2);

    // Consuming clears the trigger however often it was set, so two sets allow one consume. The
    // count stays a record of sets, as it does after a reset.
    EXPECT_TRUE(anim.consumeTrigger("hit"));
    EXPECT_FALSE(anim.consumeTrigger("hit"));
    anim.setTrigger("dead");
    anim.resetTrigger("dead");
    EXPECT_FALSE(anim.isTriggerSet("dead"));
    EXPECT_EQ(anim.triggerCount("dead"), 1);
}

TEST_F(AnimatorTest, EventsReachEveryComponentOfTheObjectWhileEnabled) {
    auto& first = dragon.addComponent<Probe>();
    auto& second = dragon.addComponent<Probe>();
    second.setEnabled(false);  // messages reach disabled components, like any message

    EXPECT_TRUE(anim.fireEvent("ping"));
    EXPECT_TRUE(anim.fireEvent("takeString", std::string("OpenDoors")));
    EXPECT_THAT(first.calls, ElementsAre("ping", "string:OpenDoors"));
    EXPECT_THAT(second.calls, ElementsAre("ping", "string:OpenDoors"));

    anim.setEnabled(false);
    // A disabled animator refuses the event: nothing is delivered and nothing is added to its
    // event list.
    EXPECT_FALSE(anim.fireEvent("ping"));
    EXPECT_EQ(first.calls.size(), 2u);
    EXPECT_THAT(anim.events().entries(), ElementsAre("ping", "takeString"));
}

}  // namespace
}  // namespace firebell_test
