#include <gmock/gmock.h>

#include "engine/ui/scroll_list.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::ScrollList;

// Ten elements of 20 over a window of 50: 150 units of scroll between top (1) and bottom (0).
struct ScrollListTest : ::testing::Test {
    MediaStage stage;
    engine::GameObject& menu = stage.create("menu");
    ScrollList& list = menu.addComponent<ScrollList>();

    void SetUp() override {
        auto& content = menu.createChild("content");
        for (int i = 0; i < 10; ++i)
            content.createChild("item" + std::to_string(i));
        list.content = &content;
        list.viewportHeight = 50;
        list.elementHeight = 20;
    }
};

TEST_F(ScrollListTest, PositionShowingScrollsJustFarEnough) {
    struct Case {
        float from;
        int index;
        float to;
    };
    const Case cases[] = {
        {1, 0, 1},                   // already in view
        {1, 1, 1},                   // 20..40 inside 0..50
        {1, 2, 1 - 10.0f / 150},     // 40..60: bottom to the window's bottom
        {1, 9, 0},                   // the last one: all the way down
        {0, 0, 1},                   // top one from the bottom: all the way up
        {0.5f, 2, 1 - 40.0f / 150},  // window 75..125, element above: its top to the top
        {0.5f, 4, 0.5f},             // 80..100 already inside
        {0.5f, 42, 0.5f},            // out of range: stay
    };
    for (const Case& c : cases) {
        list.setVerticalNormalizedPosition(c.from);
        EXPECT_NEAR(list.positionShowing(c.index), c.to, 1e-5f) << c.from << " " << c.index;
        list.setVerticalNormalizedPosition(list.positionShowing(c.index));
        if (c.index < 10) {
            EXPECT_TRUE(list.showsWhole(c.index));
        }
    }
}

TEST_F(ScrollListTest, SelectionTellsHandlersAndKnowsItsIndex) {
    std::vector<int> seen;
    list.addSelectionHandler([&](ScrollList& l) { seen.push_back(l.selectedIndex()); });
    list.select(3);
    list.select(&menu);  // an element that is not in the list
    list.select(99);
    EXPECT_THAT(seen, ::testing::ElementsAre(3, -1, -1));
    EXPECT_EQ(list.selected(), nullptr);
}

}  // namespace
}  // namespace firebell_test
