/*
 * Types a level's story onto the text mesh of its own object, one prepared step at a time. On the
 * first frame the level table's stories are laid over the built-in ones, and the stored level
 * picks the one to type. The text is cut into steps before typing begins, and a routine then
 * appends one step per tick and counts it. A page turn clears the shown text but leaves the
 * routine and its count alone, so steps still to come land on the emptied page.
 */
#include "game/level/book_reading_script.h"

#include <array>
#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/ui/sprite_animator.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/level/level_table.h"

namespace firebell {

namespace {

constexpr float kSecondsPerCharacter = 0.05f;
constexpr int kPaperFrontOrder = 4;
constexpr std::string_view kPaper = "Paper";
constexpr std::string_view kSecondPage = "Paper_1";
// The UTF-8 bytes of U+FFFD, the value nextCodePoint returns for a bad byte.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The mission of each level, as the briefing types it.
constexpr std::array<std::string_view, 20> kStories = {
    "Some Students are Bullying a Child in Ground! Stop the Tease.",
    "Campus Payback!\n \tSome Students are destroying Cars. Run and Catch Them.",
    "Some Students are throwing Paints on School Walls & Doing Graffiti!\n \tChase & Catch the "
    "Group!",
    "Some Gangsters have Entered School Premises! Find Them in Courtyard & Shoot them All",
    "Oh No! Are Students out of their Minds??? (in Gymnasium)\nA. \tWell a Gang War of School "
    "Lover Boy & Basket Ball Leader is Upheaving!\nB. \tReport to Area With Stick & Take Charge By "
    "Chasing Them.",
    "Students are Stealing Papers for Tomorrow’s Exam in Library.\n \tFind 5 Students, Chase them "
    "& Do not Let them Escape.",
    "Oh Look Tommy! Your in School. Let’s have fun!\n \tSteal Bicycle from Stand & Hide it behind "
    "the Trees.",
    "Run Towards Building As School Bell Rings.\nA. \tFind your Classroom!\nb.\tSteal a Bag from "
    "Classroom of a Student & Don’t Get Caught.",
    "Oh No! You Forgot Doing Assignment! Steal it from a Nerd’s Locker.\nA. \tRemember Hall "
    "Proctors are on round so Look Out!\nB. \tFirst Look for a Lock pick to open the Locker.",
    "It’s My Property!\nA. \tMath Teacher took away your Phone! \nB. \tUse your Evil Mind to Find "
    "it & Get it back.",
    "Hit Teachers with 5 Paper Balls in Classroom. Remember you have 7 Chances.",
    "Run to Cafeteria to start a Fight. Make sure you Hit 6 of them with Apples.",
    "Go to Science Teacher’s Room, Find Key & Steal Exam Papers.",
    "Egg-O-Mania!\nA. \tYou Have Been Challenged by John to Hit 7 People Randomly!\nB. \tSo hit "
    "them with Eggs in 2 Minutes Time without Getting Caught.",
    "Corridor Fight!\n \tStart fight in school corridor. Hit 8 kids.",
    "I am the boss!\n \tTake down the toughest kids in school and show them who the boss is.",
    "Need Holiday!\nA. \tFight with kids in corridor to make distraction.\nB. \tSneak to rooftop "
    "and put medicine in water tanks so all school gets ill. \nC. \tEscape rooftop.",
    "Library Fight!\nA. \tGo to library.\nB. \tFind Jimmy with his girlfriend.\nC. \tFight Jimmy.",
    "Destroy Library Peace!\n \tThrow paper balls on librarians.",
    "Escape from Detention!\nA. \tYou Have Been Detained for Such Behavior in School! \nB. \tHit "
    "Teacher with Paper Ball and Escape to Rooftop to Hide!",
};

// Picks the byte count from the size of `code` and puts six bits in each byte after the first. For
// example 0x2019, the curly apostrophe in the stories, becomes E2 80 99. It does not check for
// surrogates or values above 0x10FFFF, because nextCodePoint has already replaced those.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The next code point of `text` from `at` (moved past it); a malformed sequence reads as one
// replacement character per byte.
uint32_t nextCodePoint(std::string_view text, size_t& at) {
    constexpr uint32_t kBad = 0xFFFD;
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative and
    // pass the `< 0x80` test as ASCII.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = 0;
    uint32_t code = 0;
    // The smallest code point that needs a sequence of this length, used below to refuse overlong
    // forms.
    uint32_t lowest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        ++at;
        return kBad;
    }
    // A sequence cut off by the end of the text; this has to be tested before the loop reads the
    // bytes that follow.
    if (at + length > text.size()) {
        ++at;
        return kBad;
    }
    // Each following byte must look like 10xxxxxx and adds six bits. On a mismatch only the lead
    // byte is consumed, so the byte that broke the sequence is read afresh: E2 41 42 gives one
    // replacement, then "A" and "B".
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kBad;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Well-formed bits can still be no character: C0 80 decodes to 0, below its `lowest` of 0x80,
    // and surrogates or values past 0x10FFFF are refused too.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return kBad;
    }
    at += length;
    return code;
}

// What each typing step adds to the page: one entry per UTF-16 code unit. A character beyond
// the basic plane is two units; its first step adds nothing, so the page stays valid UTF-8.
std::vector<std::string> typingSteps(std::string_view text) {
    std::vector<std::string> steps;
    for (size_t at = 0; at < text.size();) {
        const uint32_t code = nextCodePoint(text, at);
        std::string shown;
        if (code == 0xFFFD)
            shown = kReplacement;
        else
            appendUtf8(shown, code);
        // The empty step stands for the first unit of the pair, so U+1F600 yields "" and then its
        // four bytes.
        if (code >= 0x10000) steps.emplace_back();
        steps.push_back(std::move(shown));
    }
    return steps;
}

}  // namespace

// Copies the built-in texts, so table rows can replace single entries without touching the
// constants.
BookReadingScript::BookReadingScript() : story(kStories.begin(), kStories.end()) {}

// Counts by building the real steps, so the result matches what typing() will go through: 0 for an
// empty text, 3 for "A" followed by U+1F600.
int BookReadingScript::characterCount(std::string_view text) {
    return static_cast<int>(typingSteps(text).size());
}

void BookReadingScript::start() {
    counter = 0;
    // Must come before startTyping, which cuts the chosen story into steps right away; a story
    // replaced later would not reach the page.
    useCampaignStories();
    startTyping(levelIndex(storedLevel(runtime())));
}

void BookReadingScript::useCampaignStories() {
    const LevelTable* table = levelTable(runtime());
    // Without a table the built-in stories stay as they are.
    if (!table) return;
    for (const LevelRow& row : table->rows) {
        if (!row.story) continue;
        const auto index = static_cast<size_t>(row.level - 1);
        // A level past the end grows the list, with empty stories in any gap: level 23 on a list
        // of 20 makes it 23 long, and 21 and 22 stay blank unless rows of their own fill them.
        if (story.size() <= index) story.resize(index + 1);
        story[index] = *row.story;
    }
}

void BookReadingScript::startTyping(int num) {
    if (num < 0 || static_cast<size_t>(num) >= story.size()) {
        faults_.report(*this, "BookReadingScript: no story " + std::to_string(num));
        return;
    }
    startRoutine(typing(typingSteps(story[static_cast<size_t>(num)])));
}

// Takes the steps by value so that the coroutine owns them across its waits; a reference would
// dangle once startTyping returns. With no steps the loop never runs and the button is left as it
// was.
engine::Routine BookReadingScript::typing(std::vector<std::string> steps) {
    const int length = static_cast<int>(steps.size());
    for (const std::string& step : steps) {
        // The page is looked up at every step, and the count goes on even when there is none, so a
        // missing text mesh does not keep the button away.
        if (engine::TextMesh* text = page()) text->text += step;
        ++counter;
        co_await engine::seconds(kSecondsPerCharacter);
        // The running count, not this story's own: a second story typed after the first one
        // only brings the button when the two together reach this story's length.
        if (counter == length) {
            if (storyBtn)
                storyBtn->setActive(true);
            else
                faults_.report(*this, "BookReadingScript: storyBtn is not set");
        }
    }
}

engine::TextMesh* BookReadingScript::page() {
    auto* text = gameObject().getComponent<engine::TextMesh>();
    if (!text) faults_.report(*this, "BookReadingScript: no TextMesh on " + gameObject().name());
    return text;
}

void BookReadingScript::ChangePage(engine::SpriteAnimator&, const std::string&) {
    turnPage();
}

// The form bound under the name "ChangePage" in describe(); the clip name is not used, so any clip
// that sends it turns the page.
void BookReadingScript::changePageOp(std::string) {
    turnPage();
}

void BookReadingScript::turnPage() {
    engine::GameObject* paper = runtime().find(kPaper);
    auto* sheet = paper ? paper->getComponent<engine::SpriteRenderer>() : nullptr;
    // Checked before anything changes: without the sheet the text stays on the page and the sprite
    // order is untouched.
    if (!sheet) {
        faults_.report(*this, "BookReadingScript: no \"Paper\" sprite");
        return;
    }
    sheet->sortingOrder = kPaperFrontOrder;
    if (engine::TextMesh* text = page()) text->text.clear();
    sheet->setSprite(kSecondPage);
}

void BookReadingScript::describe(engine::Describe<BookReadingScript>& d) {
    d.field("counter", &BookReadingScript::counter);
    d.field("storyBtn", &BookReadingScript::storyBtn);
    d.field("story", &BookReadingScript::story);
    d.op("startTyping", &BookReadingScript::startTyping);
    d.op("ChangePage", &BookReadingScript::changePageOp);
}
FIREBELL_COMPONENT(BookReadingScript)

}  // namespace firebell
