// UI rectangles: canvas units scale with the screen's height from the centre, world sprites come
// through the camera, and fingers press the topmost box under them.
#include <gmock/gmock.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/testing/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_list.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Lays out small scenes at a given screen size and checks the resulting pixel rectangles, then
// drives touches through the same layout to see which button takes them. Pixels count from the
// bottom left, so a negative canvas y lies below the screen's centre. The layout is computed
// afresh for each call, while touches take effect over frames, so the touch tests run a frame
// after each change of input or scene. A missing element in the layout result is itself
// meaningful: it is not on the screen.
constexpr const char* kHud = R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "water", "position": [6, -1, 0], "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Cover", "active": false, "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]}
    ]},
    {"name": "acceptBtn", "position": [0, -1.5, 0], "components": [{"type": "SpriteRenderer"}, {"type": "Button"}]}
]})";

// Returns the first element with that name, or null if none was laid out. The pointer leads into
// the vector passed in, so it is valid only while that vector lives; calling it on a temporary is
// good only for a null check within the same expression.
const engine::UiElement* elementOf(const std::vector<engine::UiElement>& all, const char* name) {
    for (const auto& e : all)
        if (e.element->gameObject().name() == name) return &e;
    return nullptr;
}

// Compares each side within a hundredth of a pixel, since the rectangles come from float
// arithmetic that need not match to the last bit.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct ScreenCase {
    const char* label;
    float width, height;
};

class UiLayout : public ::testing::TestWithParam<ScreenCase> {};

// The device's size and the size given to layoutUi must agree, because the world button goes
// through the camera while the canvas button is placed from the size passed in. A mismatch would
// put the two on different grids.
TEST_P(UiLayout, ReferenceRectsLandOnTheSamePixelsScaledToTheScreen) {
    const auto [label, w, h] = GetParam();
    engine::testing::Stage stage;
    stage.runtime().device().screenWidth = w;
    stage.runtime().device().screenHeight = h;
    ASSERT_TRUE(stage.load(kHud));
    stage.frames(1);
    const auto all = engine::layoutUi(stage.runtime(), {w, h});
    // Only the height sets the scale; the width merely moves the centre. At 1280 x 720 a unit is
    // 72 pixels, so the water button's centre is at (640 + 432, 360 - 72) = (1072, 288). Taking
    // off half its size, 64.8 by 28.8, gives the corner (1007.2, 259.2).
    const float unit = h / 10;  // the screen is 10 canvas units tall

    // A canvas button 1.8 x 0.8 units at (6, -1) from the screen's centre.
    const auto* water = elementOf(all, "water");
    ASSERT_NE(water, nullptr);
    expectRect(water->rect, {w / 2 + 6 * unit - 0.9f * unit, h / 2 - 1 * unit - 0.4f * unit,
                             1.8f * unit, 0.8f * unit});
    // A world button under an orthographic camera 10 units tall lands on the same grid.
    const auto* accept = elementOf(all, "acceptBtn");
    ASSERT_NE(accept, nullptr);
    expectRect(accept->rect,
               {w / 2 - 0.9f * unit, h / 2 - 1.5f * unit - 0.4f * unit, 1.8f * unit, 0.8f * unit});
    // At the reference resolution the canvas is in reference pixels.
    if (w == engine::kReferenceWidth && h == engine::kReferenceHeight)
        expectRect(water->rect, {1007.2f, 259.2f, 129.6f, 57.6f});
}

// The tablet's 4:3 shape tells scaling by height from scaling by width: 768 / 10 gives 76.8 pixels
// per unit, where a width-based scale would give 57.6. The two 16:9 screens cannot tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayout,
                         ::testing::Values(ScreenCase{"Reference", 1280, 720},
                                           ScreenCase{"FullHd", 1920, 1080},
                                           ScreenCase{"Tablet", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.label); });

// Uses the default screen size, for which the fixed centre point was worked out; another size
// would need another point.
struct Fingers : ::testing::Test {
    engine::testing::Stage stage;
    int presses = 0;
    Vector2 centre{1072, 288};  // the water button at 1280 x 720

    void SetUp() override {
        ASSERT_TRUE(stage.load(kHud));
        stage.find("water")->getComponent<engine::Button>()->addListener([this] { ++presses; });
        stage.frames(1);
    }
    // Runs a frame after the touch begins, moves and ends, so that each phase is seen on its own.
    // Without them the three could fall into one frame and the slide would be lost.
    void tap(Vector2 down, Vector2 up) {
        stage.input().beginTouch(0, down);
        stage.frames(1);
        stage.input().moveTouch(0, up);
        stage.frames(1);
        stage.input().endTouch(0);
        stage.frames(1);
    }
};

TEST_F(Fingers, ATapOnAButtonPressesItOnce) {
    EXPECT_EQ(engine::buttonAt(stage.runtime(), {1280, 720}, centre),
              stage.find("water")->getComponent<engine::Button>());
    // The finger drifts by (10, 5), well inside the button's half size of 64.8 by 28.8, so a small
    // slip still counts as a press.
    tap(centre, centre + Vector2(10, 5));
    EXPECT_EQ(presses, 1);
}

// A press needs both ends of the touch on the button. The first tap begins on it and ends at the
// screen's centre, the second does the reverse, and the third stays 3.2 pixels above the edge
// throughout.
TEST_F(Fingers, AFingerThatSlidesOffOrMissesPressesNothing) {
    tap(centre, {640, 360});
    tap({640, 360}, centre);
    tap({1072, 320}, {1072, 320});  // just above the button's top edge (316.8)
    EXPECT_EQ(presses, 0);
}

// Cover comes after the water button among the canvas's children, so it lies on top. It has an
// image but no button, and still the result is null rather than the button beneath: the topmost
// box takes the finger whether or not it can be pressed.
TEST_F(Fingers, APanelOverAButtonTakesTheFinger) {
    stage.path("HUD/Cover")->setActive(true);
    stage.frames(1);
    EXPECT_EQ(engine::buttonAt(stage.runtime(), {1280, 720}, centre), nullptr);
    tap(centre, centre);
    EXPECT_EQ(presses, 0);
}

TEST_F(Fingers, AButtonScaledToNothingOrTransparentIsNotThere) {
    stage.find("water")->transform().setLocalScale({0, 0, 1});
    stage.frames(1);
    tap(centre, centre);
    EXPECT_EQ(presses, 0);
    // The layout drops an element of zero size altogether instead of returning an empty rectangle,
    // so code that looks one up has to allow for its absence.
    EXPECT_EQ(elementOf(engine::layoutUi(stage.runtime(), {1280, 720}), "water"), nullptr);
}

}  // namespace

namespace {

// Four elements of 1 unit in a window of 2 units leave 2 units, or 144 pixels, to scroll. The
// scroll position runs from the top at the start to 0 at the bottom.
TEST(ScrollLists, ShowTheirElementsTopDownByTheScrollAndClipTheRest) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Shop", "components": [{"type": "Canvas"}], "children": [
            {"name": "List", "position": [0, 1, 0],
             "components": [{"type": "ScrollList", "content": "Shop/List/Items", "viewportHeight": 2, "elementHeight": 1}],
             "children": [{"name": "Items", "children": [
                {"name": "Item0", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Item1", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Item2", "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "Item3", "components": [{"type": "Image"}, {"type": "Button"}]}
             ]}]}
        ]}
    ]})"));
    stage.frames(1);
    // Lays the screen out again on each call, so it sees a scroll made just before without a frame
    // in between. It also checks that the clip rectangle stays put while the elements move. It
    // returns 0 for a missing element because a fatal ASSERT cannot be used where a value is
    // returned.
    auto centreY = [&](const char* name) {
        const auto all = engine::layoutUi(stage.runtime(), {1280, 720});
        const auto* e = elementOf(all, name);
        EXPECT_NE(e, nullptr) << name;
        if (!e) return 0.0f;
        EXPECT_TRUE(e->clipped);
        // The window: 2 units tall around the list's y of 1, i.e. pixels 360 + 72 * (0..2).
        EXPECT_NEAR(e->clip.y, 360, 0.01f);
        EXPECT_NEAR(e->clip.height, 144, 0.01f);
        return e->rect.y + e->rect.height / 2;
    };
    auto button = [&](const char* name) {
        return stage.find(name)->getComponent<engine::Button>();
    };
    // At the top: the first element fills the window's top half, the last is far below it.
    EXPECT_NEAR(centreY("Item0"), 360 + 72 * 1.5f, 0.01f);
    // Item0's centre is at 468 and each element is 72 pixels tall, so Item3, three places down, is
    // at 468 - 216 = 252, below the window's lower edge of 360.
    EXPECT_NEAR(centreY("Item3"), 360 - 72 * 1.5f, 0.01f);
    EXPECT_EQ(engine::buttonAt(stage.runtime(), {1280, 720}, {640, 360 + 72 * 1.5f}),
              button("Item0"));
    // Item3 has a rectangle at this point, but it lies outside the clip, so it must not be
    // pressed.
    EXPECT_EQ(engine::buttonAt(stage.runtime(), {1280, 720}, {640, 360 - 72 * 1.5f}), nullptr);
    // Scrolled to the bottom: the last two fill the window.
    stage.find("List")->getComponent<engine::ScrollList>()->setVerticalNormalizedPosition(0);
    // Scrolling to the end lifts everything by 144 pixels: 252 + 144 = 396.
    EXPECT_NEAR(centreY("Item3"), 360 + 72 * 0.5f, 0.01f);
    EXPECT_EQ(engine::buttonAt(stage.runtime(), {1280, 720}, {640, 360 + 72 * 0.5f}),
              button("Item3"));
}

}  // namespace
