/*
 * Feeds key, touch and mouse events to an Input, runs a Runtime one frame at a time and compares
 * what can then be read with what is expected. Key and touch cases are tables: each row's event
 * text becomes calls on Input, a frame runs, and the state is turned back into text. Every test
 * gets its own Runtime and Input, so a sequence starts with nothing held. Events must be injected
 * before the frame that is to show them; one test checks this from inside a running frame.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::SizeIs;

// Frames are written as the events injected before them ("press A; begin 1 10 20") and what is
// read during them, so a whole sequence fits on a few lines of a table.
void inject(Input& in, const std::string& events) {
    // Splits at semicolons, then by whitespace, so "begin 1 5 5; end 1" gives two events in that
    // order and the space after the semicolon does not matter. An empty string gives no events,
    // which is how a table writes an idle frame.
    std::istringstream all(events);
    for (std::string one; std::getline(all, one, ';');) {
        std::istringstream words(one);
        std::string verb, key;
        int finger = 0;
        float x = 0, y = 0;
        words >> verb;
        if (verb == "press" || verb == "release" || verb == "tap") {
            words >> key;
            verb == "press" ? in.press(key) : verb == "release" ? in.release(key) : in.tap(key);
            continue;
        }
        // "end" and "cancel" name only a finger. Reading x and y then fails and leaves them at 0,
        // which is harmless because those verbs never use them.
        words >> finger >> x >> y;
        if (verb == "begin") in.beginTouch(finger, {x, y});
        if (verb == "move") in.moveTouch(finger, {x, y});
        if (verb == "end") in.endTouch(finger);
        if (verb == "cancel") in.cancelTouch(finger);
    }
}

std::string keyState(const Input& in, const std::string& key) {
    // The parts come in the fixed order down, held, up, and the expected strings must follow it.
    // Each part ends in a space and the last one is cut off, so "down held " becomes "down held";
    // no state at all reads as "-".
    std::string s;
    if (in.getKeyDown(key)) s += "down ";
    if (in.getKey(key)) s += "held ";
    if (in.getKeyUp(key)) s += "up ";
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

std::string fmt(Vector2 v) {
    // Default stream formatting drops trailing zeros, so 10.0f prints as "10" and the tables can
    // say "(10,20)". std::to_string would print six decimals.
    std::ostringstream s;
    s << '(' << v.x << ',' << v.y << ')';
    return s.str();
}

std::string touchState(const Input& in) {
    std::string s;
    // Touches are listed in index order and the result is compared as text, so the order itself is
    // tested: "TwoFingers" expects finger 2 before finger 3 once finger 1 has gone.
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch t = in.touch(i);
        if (!s.empty()) s += "; ";
        s += std::to_string(t.fingerId) + " " + toString(t.phase) + " " + fmt(t.position);
        // The delta is added only when it is not zero, so an expected string without a "+" part
        // also asserts that the finger did not move in that frame.
        if (t.deltaPosition != Vector2(0, 0)) s += " +" + fmt(t.deltaPosition);
    }
    return s.empty() ? "-" : s;
}

// One row of a table: what is injected before a frame and the exact text expected once that frame
// has run.
struct Frame {
    std::string events;
    std::string reads;
};

// The name becomes part of the generated test's name, so it may hold only letters, digits and
// underscores and must be unique in its suite. The frames share one Input, so each row builds on
// the state left by the rows before it.
struct Sequence {
    const char* name;
    std::vector<Frame> frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case instead
// of the bytes of the struct.
void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

class InputTest : public ::testing::Test {
  protected:
    /// Runs the frames; reads come from `read` during each frame's update.
    template <class Read>
    void play(const std::vector<Frame>& frames, Read read) {
        // The order is inject, frame, read: the frame is what makes queued events readable. EXPECT
        // keeps going after a mismatch, so one run shows how the rest of the sequence went, each
        // failure with its frame index and events.
        for (size_t i = 0; i < frames.size(); ++i) {
            inject(input, frames[i].events);
            runtime.frame(1.0 / 60);
            EXPECT_EQ(read(input), frames[i].reads)
                << "frame " << i << " after \"" << frames[i].events << '"';
        }
    }

    // Members are built in the order they are declared, so the runtime has to stand above the
    // reference that installInput makes from it.
    Runtime runtime;
    Input& input = installInput(runtime);
};

class KeySequence : public InputTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(KeySequence, ReadsFrameByFrame) {
    play(GetParam().frames, [](const Input& in) { return keyState(in, "A"); });
}

// A key shows at most one change per frame and the rest wait for later frames. "tap A; tap A"
// therefore takes four frames, down, up, down, up, and "release A; press A" on a held key reads
// "up" first and "down held" a frame later.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequence,
    ::testing::Values(
        Sequence{
            "PressHoldRelease",
            {{"press A", "down held"}, {"", "held"}, {"", "held"}, {"release A", "up"}, {"", "-"}}},
        Sequence{"Tap", {{"tap A", "down held"}, {"", "up"}, {"", "-"}}},
        Sequence{
            "TwoTapsInOneFrameAreBothSeen",
            {{"tap A; tap A", "down held"}, {"", "up"}, {"", "down held"}, {"", "up"}, {"", "-"}}},
        Sequence{"ReleasedAndPressedAgainInOneFrame",
                 {{"press A", "down held"},
                  {"release A; press A", "up"},
                  {"", "down held"},
                  {"", "held"}}},
        Sequence{"PressWhileHeldIsNoNewDown", {{"press A", "down held"}, {"press A", "held"}}},
        Sequence{"ReleaseOfAKeyNotHeld", {{"release A", "-"}, {"", "-"}}},
        Sequence{"OtherKeysDoNotTouchIt", {{"press B; tap Space", "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TouchSequence : public InputTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(TouchSequence, ReadsFrameByFrame) {
    play(GetParam().frames, touchState);
}

// A finger shows one phase per frame. A begin and a move together read as Began at the old place,
// then Moved in the next frame, while several moves merge: (0,0) to (5,0) to (8,2) is one Moved
// with delta (8,2). An ended or canceled touch stays readable for one frame and is then gone.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchSequence,
    ::testing::Values(
        Sequence{"BeginStillMoveEnd",
                 {{"begin 1 10 20", "1 Began (10,20)"},
                  {"", "1 Stationary (10,20)"},
                  {"move 1 15 30", "1 Moved (15,30) +(5,10)"},
                  {"", "1 Stationary (15,30)"},
                  {"end 1", "1 Ended (15,30)"},
                  {"", "-"}}},
        Sequence{"BeganAndEndedInOneFrame",
                 {{"begin 1 5 5; end 1", "1 Began (5,5)"}, {"", "1 Ended (5,5)"}, {"", "-"}}},
        Sequence{"BeganAndMovedInOneFrame",
                 {{"begin 1 0 0; move 1 3 4", "1 Began (0,0)"}, {"", "1 Moved (3,4) +(3,4)"}}},
        Sequence{
            "MovesInOneFrameAddUp",
            {{"begin 1 0 0", "1 Began (0,0)"}, {"move 1 5 0; move 1 8 2", "1 Moved (8,2) +(8,2)"}}},
        Sequence{"MoveToTheSamePlaceStaysStationary",
                 {{"begin 1 4 4", "1 Began (4,4)"}, {"move 1 4 4", "1 Stationary (4,4)"}}},
        Sequence{"Canceled",
                 {{"begin 1 1 1", "1 Began (1,1)"}, {"cancel 1", "1 Canceled (1,1)"}, {"", "-"}}},
        Sequence{"LiftedAndDownAgainInOneFrame",
                 {{"begin 1 1 1", "1 Began (1,1)"},
                  {"end 1; begin 1 9 9", "1 Ended (1,1)"},
                  {"", "1 Began (9,9)"}}},
        Sequence{"TwoFingers",
                 {{"begin 1 0 0; begin 2 50 50", "1 Began (0,0); 2 Began (50,50)"},
                  {"end 1; move 2 60 50", "1 Ended (0,0); 2 Moved (60,50) +(10,0)"},
                  {"", "2 Stationary (60,50)"},
                  {"begin 3 7 7", "2 Stationary (60,50); 3 Began (7,7)"},
                  {"end 2; end 3", "2 Ended (60,50); 3 Ended (7,7)"},
                  {"", "-"}}},
        Sequence{"EventsForFingersNotDownAreIgnored", {{"move 4 1 1; end 4", "-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, MouseButtonsArePointerKeys) {
    input.moveMouse({30, 40});
    input.mouseDown(0);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(input.mousePosition(), Vector2(30, 40));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_TRUE(input.getKeyDown("Mouse0"));
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_FALSE(input.getMouseButton(1));

    // Only the last of several moves in a frame counts, so (35,40) is never seen. The button is
    // still held from the first frame, which makes anyKey true while anyKeyDown, lasting a single
    // frame, is false again.
    input.moveMouse({35, 40});
    input.moveMouse({90, 10});
    runtime.frame(1.0 / 60);
    EXPECT_EQ(input.mousePosition(), Vector2(90, 10));
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_TRUE(input.anyKey());

    input.mouseUp(0);
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputTest, EventsInjectedMidFrameTakeEffectNextFrame) {
    std::vector<std::string> seenInUpdate;
    int frame = 0;
    // Tweens run after update: an injection there is mid-frame for everything that already read.
    runtime.onPhase(Phase::Tweens, [&] {
        if (++frame == 1) {
            input.press("Space");
            input.beginTouch(0, {1, 2});
        }
        // In the first frame this reads right after the injection. The expected "- / -" shows that
        // events are queued and not applied at once.
        seenInUpdate.push_back(keyState(input, "Space") + " / " + touchState(input));
    });
    runtime.frame(1.0 / 60);
    runtime.frame(1.0 / 60);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(seenInUpdate, (std::vector<std::string>{"- / -", "down held / 0 Began (1,2)",
                                                      "held / 0 Stationary (1,2)"}));
}

TEST_F(InputTest, AnUnknownKeyNameIsLoggedAndIgnored) {
    input.press("Spcae");
    input.press("space");  // names are case-sensitive
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(input.anyKey());
    // One line for each wrong name: a misspelling and a wrong case are treated alike.
    EXPECT_THAT(runtime.log().lines(), SizeIs(2));
    EXPECT_EQ(runtime.log().lines()[0], "Unknown key \"Spcae\" ignored");
}

}  // namespace
}  // namespace engine
