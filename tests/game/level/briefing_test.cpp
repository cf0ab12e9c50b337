// The mission briefing: the story of the stored level typed one character every 0.05 s (three
// frames at 60 per second), the continue button after the last character, and the page turn.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/level/book_reading_script.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::BookReadingScript;
using firebell::testing::GameStage;

// Typing starts on frame 1, so character n appears on frame 3n - 2. A text of n characters is
// complete by frame 3n, and the button follows on frame 3n + 1.
constexpr int kFramesPerCharacter = 3;

// The button starts inactive, so finding it active means that the script has shown it. Both
// sprites belong to one collection, which is where the page turn finds Paper_1 when the renderer
// holds Paper_0.
constexpr const char* kPage = R"({
  "assets": {
    "paperTex": {"type": "texture", "width": 8, "height": 8},
    "paper": {"type": "spriteCollection", "sprites": ["Paper_0", "Paper_1"]},
    "Paper_0": {"type": "sprite", "texture": "paperTex", "collection": "paper"},
    "Paper_1": {"type": "sprite", "texture": "paperTex", "collection": "paper"}
  },
  "objects": [
    {"name": "Paper", "components": [{"type": "SpriteRenderer", "sprite": "Paper_0"}]},
    {"name": "storyBtn", "active": false},
    {"name": "Story", "components": [
      {"type": "TextMesh"},
      {"type": "BookReadingScript", "storyBtn": "storyBtn"}]}
  ]
})";

struct Briefing {
    GameStage stage;
    // The level is saved before the page is loaded, because the script chooses its story from the
    // stored level. EXPECT is used since googletest's ASSERT macros return from the function and
    // cannot stand in a constructor. A failed load is therefore reported here, but the test runs
    // on.
    explicit Briefing(int level) {
        stage.save(firebell::keys::levelCondiotions, level);
        EXPECT_TRUE(stage.load(kPage));
    }
    BookReadingScript& script() { return *stage.path("Story")->getComponent<BookReadingScript>(); }
    std::string text() { return stage.path("Story")->getComponent<engine::TextMesh>()->text; }
    bool button() { return stage.path("storyBtn")->activeSelf(); }
};

// The texts as a player reads them, spelt out byte for byte (’ is E2 80 99).
TEST(Briefing, TypesTheStoryOfTheStoredLevelAndThenShowsTheButton) {
    struct Case {
        int level;
        std::string text;
    };
    // The chosen texts cover plain ASCII, a line break with a tab, and the three-byte apostrophe
    // that makes the byte length differ from the character count.
    const std::vector<Case> cases = {
        {1, "Some Students are Bullying a Child in Ground! Stop the Tease."},
        {3,
         "Some Students are throwing Paints on School Walls & Doing Graffiti!\n \tChase & Catch "
         "the Group!"},
        {6,
         "Students are Stealing Papers for Tomorrow\xE2\x80\x99s Exam in Library.\n \tFind 5 "
         "Students, Chase them & Do not Let them Escape."},
        {10,
         "It\xE2\x80\x99s My Property!\nA. \tMath Teacher took away your Phone! \nB. \tUse your "
         "Evil Mind to Find it & Get it back."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Briefing briefing(c.level);
        const int length = BookReadingScript::characterCount(c.text);
        // Levels count from 1 and stories from 0, so level 10 reads story[9].
        EXPECT_EQ(briefing.script().story[static_cast<size_t>(c.level - 1)], c.text);

        // The first character needs no wait. Cutting one byte with substr is enough here because
        // each of these texts begins with an ASCII letter.
        briefing.stage.frames(1);
        EXPECT_EQ(briefing.text(), c.text.substr(0, 1));
        EXPECT_EQ(briefing.script().counter, 1);
        // For level 1, with 61 characters, this runs 182 frames and brings the total to 183. The
        // last character came on frame 181, and its own wait ends on frame 184, where the button
        // appears.
        briefing.stage.frames(kFramesPerCharacter * length - 1);
        EXPECT_EQ(briefing.text(), c.text);
        EXPECT_FALSE(briefing.button()) << "the last character's wait is not over yet";
        briefing.stage.frames(1);
        EXPECT_TRUE(briefing.button());
        EXPECT_EQ(briefing.script().counter, length);
    }
    EXPECT_EQ(BookReadingScript::characterCount(cases[0].text), 61);
    EXPECT_EQ(BookReadingScript::characterCount(cases[2].text), 116) << "’ is one character";
}

TEST(Briefing, ASecondStoryIsAppendedAndCountsOnFromTheFirst) {
    Briefing briefing(1);
    briefing.stage.frames(kFramesPerCharacter * 61 + 1);
    ASSERT_TRUE(briefing.button());
    // The button is hidden by hand so that seeing it again can only come from the second story.
    briefing.stage.path("storyBtn")->setActive(false);
    const std::string first = briefing.text();
    const std::string second = briefing.script().story[10];
    const int secondLength = BookReadingScript::characterCount(second);  // 74

    // startTyping takes the zero-based story index and types the first character at once, without
    // a frame passing. It leaves the old text and the counter as they are, so the counter goes
    // from 61 to 62.
    briefing.script().startTyping(10);
    EXPECT_EQ(briefing.text(), first + second.substr(0, 1));
    // The running counter meets the second story's length 74 - 61 = 13 characters in.
    const int early = secondLength - 61;
    // 13 characters take 39 frames. The button is still hidden after 38 and appears on the next
    // one, although 61 characters of the second story remain to be typed.
    briefing.stage.frames(kFramesPerCharacter * early - 1);
    EXPECT_FALSE(briefing.button());
    briefing.stage.frames(1);
    EXPECT_TRUE(briefing.button());
    // These 222 frames are more than the rest of the story needs. Typing goes on after the button
    // has appeared, and the counter ends at 61 + 74 = 135.
    briefing.stage.frames(kFramesPerCharacter * secondLength);
    EXPECT_EQ(briefing.text(), first + second);
    EXPECT_EQ(briefing.script().counter, 61 + secondLength);
}

TEST(Briefing, ThePageStaysValidTextWhileACharacterTakesTwoSteps) {
    Briefing briefing(1);
    // The story is replaced before any frame has run, so the typing that starts on frame 1 already
    // uses the new text.
    briefing.script().story[0] =
        "a\xF0\x9F\x94\xA5"
        "b\xFF";  // a, a fire (two units), b, a bad byte
    // One entry per counter step. Step 2 counts the first half of the fire but leaves the page at
    // "a", so half a character is never shown. Step 3 adds all four bytes, and the bad byte comes
    // out as the replacement character U+FFFD.
    const std::vector<std::string> pages = {"a", "a", "a\xF0\x9F\x94\xA5",
                                            "a\xF0\x9F\x94\xA5"
                                            "b",
                                            "a\xF0\x9F\x94\xA5"
                                            "b\xEF\xBF\xBD"};
    briefing.stage.frames(1);
    for (size_t step = 0; step < pages.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(briefing.text(), pages[step]);
        EXPECT_EQ(briefing.script().counter, static_cast<int>(step) + 1);
        briefing.stage.frames(kFramesPerCharacter);
    }
    EXPECT_TRUE(briefing.button());
}

TEST(Briefing, TheStoredLevelWithoutAStoryTypesNothing) {
    // These levels give the story indexes -1 and 20, one on each side of the list. The script logs
    // the index, not the level, and 60 frames would have been enough to type 20 characters.
    for (int level : {0, 21}) {
        Briefing briefing(level);
        briefing.stage.frames(60);
        EXPECT_EQ(briefing.text(), "");
        EXPECT_FALSE(briefing.button());
        EXPECT_THAT(briefing.stage.log(), ::testing::Contains("BookReadingScript: no story " +
                                                              std::to_string(level - 1)));
    }
}

TEST(Briefing, ThePageTurnBringsThePaperFrontOnItsSecondPageAndClearsTheText) {
    Briefing briefing(1);
    // Ten frames type four characters, on frames 1, 4, 7 and 10, so the page is turned while the
    // story is still being typed.
    briefing.stage.frames(10);
    ASSERT_NE(briefing.text(), "");
    // The page turn is reached by its name with a string argument. No frame runs before the
    // checks, so the sprite, the sorting order and the text must change within the call.
    briefing.stage.path("Story")->sendMessage("ChangePage", engine::Value(std::string("turn")));
    auto& paper = *briefing.stage.path("Paper")->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(paper.sortingOrder, 4);
    EXPECT_EQ(paper.sprite->name(), "Paper_1");
    EXPECT_EQ(briefing.text(), "");
}

}  // namespace
