/*
 * Plays named sprite clips on an object and checks when they end and who is told. Clips live in
 * the animator's list; play picks one by name, frames advance it in game time, and at its end the
 * handlers run first, then the bound operation receives the clip's name. Looping clips go on
 * without completing. Most tests build their clips through the fixture, while the scene test loads
 * the same wiring from JSON.
 */
#include <gmock/gmock.h>

#include "engine/ui/sprite_animator.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::SpriteAnimation;
using engine::SpriteAnimator;
using ::testing::ElementsAre;

struct SpriteAnimatorTest : ::testing::Test {
    MediaStage stage;
    engine::GameObject& paper = stage.create("Paper");
    SpriteAnimator& anim = paper.addComponent<SpriteAnimator>();
    std::vector<std::string> journal;

    // Registers the clip with the animator, so play finds it by name, and returns it so that a
    // test can still fill in its frames.
    std::shared_ptr<SpriteAnimation> clip(const std::string& name, float length,
                                          bool loop = false) {
        auto c = std::make_shared<SpriteAnimation>(name, length, loop);
        anim.clips.push_back(c);
        return c;
    }
};

TEST_F(SpriteAnimatorTest, CompletionCallsHandlersThenTheBoundOperation) {
    clip("pageTurn", 0.5f);
    auto& briefing = stage.create("briefing");
    auto& receiver = briefing.addComponent<Probe>();
    anim.completionTarget = &briefing;
    anim.completionOperation = "takeString";
    anim.addCompletionHandler([&](SpriteAnimator& a, const std::string& c) {
        journal.push_back("handler:" + c);
        // The animator has already stopped when handlers run, which leaves it free to take a new
        // clip.
        EXPECT_FALSE(a.isPlaying());
        EXPECT_TRUE(receiver.calls.empty());  // handlers first
    });

    ASSERT_TRUE(anim.play("pageTurn"));
    // Half a second is 30 frames: 29 leave the clip running and one more completes it.
    stage.frames(29);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_TRUE(journal.empty());
    stage.frames(1);
    EXPECT_THAT(journal, ElementsAre("handler:pageTurn"));
    EXPECT_THAT(receiver.calls, ElementsAre("string:pageTurn"));
    stage.advance(1);
    EXPECT_EQ(journal.size(), 1u);  // completes once
}

TEST_F(SpriteAnimatorTest, RunsOnGameTimeAndLoopsNeverComplete) {
    clip("flap", 0.2f, /*loop=*/true);
    anim.addCompletionHandler([&](SpriteAnimator&, const std::string& c) { journal.push_back(c); });
    // No clip named turn was registered; giving a length lets play run it for 0.1 s all the same,
    // and it completes under that name.
    anim.play("turn", 0.1f);
    // With the time scale at 0, a whole second of frames must not use up the 0.1 s clip.
    stage.runtime().setTimeScale(0);
    stage.advance(1);
    EXPECT_TRUE(anim.isPlaying());

    stage.runtime().setTimeScale(1);
    stage.advance(0.1);
    EXPECT_THAT(journal, ElementsAre("turn"));
    anim.play("flap");
    // Fifteen rounds of the 0.2 s loop, with no new journal entry.
    stage.advance(3);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SpriteAnimatorTest, HandlerMayStartTheNextClip) {
    clip("a", 0.1f);
    clip("b", 0.1f);
    anim.addCompletionHandler([&](SpriteAnimator& a, const std::string& c) {
        journal.push_back(c);
        // Starts b from inside a's completion. The animator must not clear its playing state after
        // the handlers return, or b would be lost.
        if (c == "a") a.play("b");
    });
    anim.play("a");
    stage.advance(0.1);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(anim.currentClip(), "b");
    stage.advance(0.1);
    EXPECT_THAT(journal, ElementsAre("a", "b"));
}

TEST_F(SpriteAnimatorTest, FramesShowTheirSpritesOfTheCollection) {
    auto pages = std::make_shared<engine::SpriteCollection>("pages");
    for (const char* n : {"Page_0", "Page_1", "Page_2"})
        pages->add(std::make_shared<engine::Sprite>(n));
    auto& sprite = paper.addComponent<engine::SpriteRenderer>();
    // The starting sprite matters: its collection is where the frame names are looked up.
    sprite.sprite = pages->find("Page_0");
    auto turn = clip("turn", 0.3f);
    turn->frames = {"Page_0", "Page_1", "Page_2"};

    anim.play("turn");
    std::vector<std::string> shown;
    // Three frames share 0.3 s, about six stage frames each, so 20 steps run past the end. Only
    // changes are recorded, and the last page stays up after completion.
    for (int i = 0; i < 20; ++i) {
        if (shown.empty() || shown.back() != sprite.sprite->name())
            shown.push_back(sprite.sprite->name());
        stage.frames(1);
    }
    EXPECT_THAT(shown, ElementsAre("Page_0", "Page_1", "Page_2"));
    EXPECT_EQ(anim.frame(), 2);
}

// As a scene binds a page turn to the briefing: the completion operation arrives once, when the
// clip has played its length in game time after the component started.
TEST(SpriteAnimatorScene, DefaultClipCompletesOnItsBoundOperation) {
    MediaStage stage;
    // Probe is a test component, so the scene can name it only after it is registered here.
    stage.registry().add<Probe>();
    // Briefing is listed after Paper, so the completion target has to be found by name once the
    // objects exist.
    stage.load(R"({
      "assets": {"pageTurn": {"type": "spriteAnimation", "length": 0.5}},
      "objects": [
        {"name": "Paper", "components": [{"type": "SpriteAnimator", "clips": ["pageTurn"],
          "defaultClip": "pageTurn", "completionTarget": "Briefing",
          "completionOperation": "takeString"}]},
        {"name": "Briefing", "components": [{"type": "Probe"}]}]})");
    auto& receiver = *stage.find("Briefing")->getComponent<Probe>();
    // At half speed the 0.5 s clip needs a full second: 0.9 s gives 0.45 s of game time, and 0.2 s
    // more brings it to 0.55.
    stage.runtime().setTimeScale(0.5f);
    stage.advance(0.9);
    EXPECT_TRUE(receiver.calls.empty());
    stage.advance(0.2);
    EXPECT_THAT(receiver.calls, ElementsAre("string:pageTurn"));
    stage.advance(2);
    EXPECT_EQ(receiver.calls.size(), 1u);
    EXPECT_THAT(stage.log(), ::testing::IsEmpty());
}

TEST_F(SpriteAnimatorTest, UnknownClipIsLogged) {
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_THAT(stage.log(), ElementsAre("No sprite animation missing on Paper"));
}

}  // namespace
}  // namespace firebell_test
