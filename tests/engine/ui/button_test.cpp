/*
 * Checks what a press of a UI button sets off: the operation bound by name on a target object,
 * then the handlers added in code. The fixture puts two recording components on one target and the
 * button under a HUD parent, so tests can see that a call reaches both components and that the
 * parent's state counts. A press that is ignored returns false and reaches neither the target nor
 * the handlers.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Button;
using engine::ButtonArgument;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ButtonTest : ::testing::Test {
    MediaStage stage;
    engine::GameObject& track = stage.create("Track");
    Probe& controller = track.addComponent<Probe>();
    Probe& registry = track.addComponent<Probe>();
    engine::GameObject& hud = stage.create("HUD");
    Button& button = hud.createChild("pause").addComponent<Button>();

    // Sets only the target, the operation and the kind of argument; the five argument values on
    // the button keep what the test gave them.
    void bind(const std::string& operation, ButtonArgument argument = ButtonArgument::None) {
        button.target = &track;
        button.operation = operation;
        button.argument = argument;
    }
};

TEST_F(ButtonTest, PressCallsTheBoundOperationWithItsArgument) {
    // With all five values set at once, a case passes only if the argument kind picks the right
    // one.
    button.boolArgument = true;
    button.intArgument = 7;
    button.floatArgument = 2.5f;
    button.stringArgument = "doors10";
    button.objectArgument = &hud;
    struct Case {
        const char* operation;
        ButtonArgument argument;
        const char* call;
    };
    const Case cases[] = {
        {"ping", ButtonArgument::None, "ping"},
        {"takeBool", ButtonArgument::Bool, "bool:true"},
        {"takeInt", ButtonArgument::Int, "int:7"},
        {"takeFloat", ButtonArgument::Float, "float:2.500000"},
        {"takeString", ButtonArgument::String, "string:doors10"},
        {"takeObject", ButtonArgument::Object, "object:HUD"},
        {"takeInt", ButtonArgument::String, "int:0"},  // a bad binding still calls, coerced
    };
    // The recorders are emptied for each case because ElementsAre demands exactly one call. In the
    // last case the text doors10 arrives at takeInt as 0.
    for (const Case& c : cases) {
        controller.calls.clear();
        registry.calls.clear();
        bind(c.operation, c.argument);
        EXPECT_TRUE(button.press());
        EXPECT_THAT(controller.calls, ElementsAre(c.call)) << c.operation;
        EXPECT_THAT(registry.calls, ElementsAre(c.call)) << "every component of the target";
    }
}

TEST_F(ButtonTest, CodeHandlersRunAfterTheBoundOperationInOrder) {
    bind("ping");
    std::vector<std::string> order;
    // Reading calls.back() needs a recorded call, so this also depends on the bound operation
    // having run before the handlers.
    button.addListener([&] { order.push_back("first, after " + controller.calls.back()); });
    button.addListener([&] { order.push_back("second"); });
    button.press();
    EXPECT_THAT(order, ElementsAre("first, after ping", "second"));
}

TEST_F(ButtonTest, DisabledOrHiddenButtonIgnoresPresses) {
    bind("ping");
    int handled = 0;
    button.addListener([&] { ++handled; });

    // Each obstacle is set alone and undone before the next, so a refusal can come only from the
    // one under test.
    button.setEnabled(false);
    EXPECT_FALSE(button.press());
    button.setEnabled(true);
    button.interactable = false;
    EXPECT_FALSE(button.press());
    button.interactable = true;
    hud.setActive(false);
    EXPECT_FALSE(button.press());
    hud.setActive(true);
    hud.transform().setLocalScale({0, 0, 0});
    EXPECT_FALSE(button.press()) << "scaled to nothing under its parent";
    hud.transform().setLocalScale({1, 1, 1});
    // One zero axis is enough to refuse the press, even with x and z at 1.
    button.transform().setLocalScale({1, 0, 1});
    EXPECT_FALSE(button.press()) << "flattened to a line";
    button.transform().setLocalScale({1, 1, 1});
    hud.setActive(false);

    EXPECT_THAT(controller.calls, IsEmpty());
    EXPECT_EQ(handled, 0);
    // The same button works again once its parent is active, which shows that the refusals left
    // nothing behind.
    hud.setActive(true);
    EXPECT_TRUE(button.press());
    EXPECT_EQ(handled, 1);
}

TEST_F(ButtonTest, BrokenBindingIsLoggedAndHandlersStillRun) {
    int handled = 0;
    button.addListener([&] { ++handled; });
    bind("noSuchOperation");
    // The result tells whether the button took the press, not whether the binding worked: it is
    // true with a missing operation and with a null target.
    EXPECT_TRUE(button.press());
    button.target = nullptr;
    EXPECT_TRUE(button.press());
    EXPECT_THAT(stage.log(), ElementsAre("Button HUD/pause: no noSuchOperation on Track",
                                         "Button HUD/pause: no target for noSuchOperation"));
    EXPECT_EQ(handled, 2);
}

TEST_F(ButtonTest, PressOperationLetsScriptsAndOtherButtonsPressIt) {
    bind("ping");
    auto& proxy = stage.create("proxy").addComponent<Button>();
    proxy.target = &button.gameObject();
    // Button offers press as an operation of its own, so one button reaches another by the same
    // route as any bound call.
    proxy.operation = "press";
    proxy.press();
    EXPECT_THAT(controller.calls, ElementsAre("ping"));
}

}  // namespace
}  // namespace firebell_test
