/*
 * Checks the helpers through which a component reaches other scene objects. For a missing object,
 * an unset or destroyed reference or an index outside a list, they return null or do nothing, and
 * they report the fault through the log the caller passes in. Each test calls them with a bare
 * component on a staged scene and then compares the stage's whole log in order, so a repeated or
 * extra line fails as surely as a missing one.
 */
#include "game/state/scene_contract.h"

#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Reader : public engine::Behaviour {
    FIREBELL_TYPE(Reader)
  public:
    firebell::FaultLog faults;
};
void Reader::describe(engine::Describe<Reader>&) {}
FIREBELL_COMPONENT(Reader)

struct Contract : ::testing::Test {
    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    engine::testing::Stage stage;
    engine::GameObject& shown = stage.create("Shown");
    Reader& a = stage.create("A").addComponent<Reader>();
    Reader& b = stage.create("B").addComponent<Reader>();
};

// A fault met again (every frame, every press) is one line per component that meets it.
TEST_F(Contract, EachFaultIsOneLinePerComponent) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(firebell::findObject(a, "Gone", a.faults), nullptr);
        EXPECT_EQ(firebell::field({}, "Reader: door", a, a.faults), nullptr);
    }
    // b carries its own fault log, so text already reported for a is logged once more. The
    // successful lookup that follows adds no line.
    EXPECT_EQ(firebell::findObject(b, "Gone", b.faults), nullptr);
    EXPECT_EQ(firebell::findObject(a, "Shown", a.faults), &shown);
    EXPECT_THAT(stage.log(),
                ElementsAre("Reader: no object \"Gone\" in the scene", "Reader: door is not set",
                            "Reader: no object \"Gone\" in the scene"));
}

TEST_F(Contract, AReferenceToADestroyedObjectIsNotSet) {
    engine::GameObject& doomed = stage.create("Doomed");
    const engine::Ref<engine::GameObject> door(doomed);
    EXPECT_EQ(firebell::field(door, "Reader: door", a, a.faults), &doomed);
    doomed.destroy();
    // The reference is read again only once a frame has run after destroy(), so the test says
    // nothing about its value before then.
    stage.frames(1);
    EXPECT_EQ(firebell::field(door, "Reader: door", a, a.faults), nullptr);
    EXPECT_THAT(stage.log(), ElementsAre("Reader: door is not set"));
}

TEST_F(Contract, ElementsOutsideTheListOrUnsetAreMissing) {
    // Index 0 is set, index 1 is in range but null, 2 is one past the end and -1 lies before the
    // start. The last three share one message, told apart by the index.
    const std::vector<engine::Ref<engine::GameObject>> list{shown, nullptr};
    EXPECT_EQ(firebell::element(list, 0, "Reader: list", a, a.faults), &shown);
    for (int index : {1, 2, -1})
        EXPECT_EQ(firebell::element(list, index, "Reader: list", a, a.faults), nullptr) << index;
    EXPECT_THAT(stage.log(),
                ElementsAre("Reader: list has no element 1", "Reader: list has no element 2",
                            "Reader: list has no element -1"));
}

TEST_F(Contract, ShowingAndHidingSkipWhatIsMissing) {
    const std::vector<engine::Ref<engine::GameObject>> list{shown};
    firebell::setElementActive(list, 0, false, "Reader: list", a, a.faults);
    EXPECT_FALSE(shown.activeSelf());
    firebell::setObjectActive(shown, true, "Reader: shown", a, a.faults);
    EXPECT_TRUE(shown.activeSelf());
    // Still empty here, so the lines compared below come from the two failing calls alone.
    EXPECT_THAT(stage.log(), IsEmpty());
    firebell::setElementActive(list, 5, true, "Reader: list", a, a.faults);
    firebell::setObjectActive({}, true, "Reader: shown", a, a.faults);
    EXPECT_THAT(stage.log(),
                ElementsAre("Reader: list has no element 5", "Reader: shown is not set"));
}

}  // namespace
