/*
 * Checks when sources start, stop, wrap and fall silent, using a clip of one second and frames of
 * 1/60 second. A source is created on the stage, started by play, by waking or as a one-shot, and
 * then frames are stepped to either side of the expected end. Volume, pause and the record of
 * one-shots live in the Audio service of the runtime, shared by the sources on that stage.
 */
#include <gmock/gmock.h>

#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// Starts its object's source from start, which runs before the media clock in the same frame.
class PlayOnStart : public engine::Behaviour {
    FIREBELL_TYPE(PlayOnStart)
  public:
    // The source must already be on the same object, because the result of the lookup is used
    // without a check.
    void start() override { gameObject().getComponent<AudioSource>()->play(); }
};
void PlayOnStart::describe(engine::Describe<PlayOnStart>&) {}
FIREBELL_COMPONENT(PlayOnStart)

struct AudioTest : ::testing::Test {
    MediaStage stage;
    std::shared_ptr<AudioClip> second = std::make_shared<AudioClip>("bell", 1.0f);

    AudioSource& source(bool loop = false) {
        auto& s = stage.create("bell").addComponent<AudioSource>();
        // Waking is switched off so that a test decides in which frame the sound begins.
        s.playOnAwake = false;
        s.clip = second;
        s.loop = loop;
        return s;
    }
};

TEST_F(AudioTest, ClipStopsAfterItsLengthOfRealTimeEvenWithTheGameFrozen) {
    AudioSource& bell = source();
    stage.runtime().setTimeScale(0);  // sound runs on real time, unlike game waits
    bell.play();
    // 59 frames are about 0.983 seconds, just short of the clip; the 60th completes the second.
    stage.frames(59);
    EXPECT_TRUE(bell.isPlaying());
    stage.frames(1);
    EXPECT_FALSE(bell.isPlaying());
}

TEST_F(AudioTest, ClipStartedEarlyInAFrameDoesNotCountThatFramesTime) {
    AudioSource& bell = source();
    bell.gameObject().addComponent<PlayOnStart>();
    stage.frames(60);  // started in frame 1, so 59 frame times have played
    EXPECT_TRUE(bell.isPlaying());
    stage.frames(1);
    EXPECT_FALSE(bell.isPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& bell = source(/*loop=*/true);
    bell.play();
    stage.frames(90);
    EXPECT_TRUE(bell.isPlaying());
    // 90 frames are 1.5 seconds, and wrapping at the length of 1.0 leaves 0.5.
    EXPECT_NEAR(bell.time(), 0.5, 1e-4);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySoundWhereItIs) {
    AudioSource& bell = source();
    bell.setVolume(0.5f);
    Audio& audio = Audio::of(stage.runtime());
    audio.volume = 0.6f;
    bell.play();
    stage.frames(30);
    // The audible volume is the source's own times the global one: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(bell.audibleVolume(), 0.3f);

    audio.pause = true;
    // Ten seconds would end the clip many times over, yet the position stays at 0.5 and the source
    // still counts as playing. After the pause the remaining half second takes 30 frames, 29 plus
    // the last one.
    stage.advance(10);
    EXPECT_TRUE(bell.isPlaying());
    EXPECT_NEAR(bell.time(), 0.5, 1e-4);
    EXPECT_EQ(bell.audibleVolume(), 0);

    audio.pause = false;
    stage.frames(29);
    EXPECT_TRUE(bell.isPlaying());
    stage.frames(1);
    EXPECT_FALSE(bell.isPlaying());
}

TEST_F(AudioTest, SourceFollowsItsObjectAndPlaysOnAwake) {
    auto& object = stage.create("music");
    // The object is inactive before the source is added, so the clip and loop flag are in place
    // when activation starts the sound.
    object.setActive(false);
    auto& music = object.addComponent<AudioSource>();
    music.clip = second;
    music.loop = true;
    EXPECT_FALSE(music.isPlaying());

    object.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.play();  // an inactive source cannot play
    EXPECT_FALSE(music.isPlaying());
    EXPECT_THAT(stage.log(), ::testing::Contains("Cannot play a disabled audio source on music"));
}

TEST_F(AudioTest, OneShotsAreRecordedAndSoundForTheirLength) {
    AudioSource& bell = source();
    bell.transform().setPosition({1, 2, 3});
    bell.setVolume(0.5f);
    bell.playOneShot(second, 0.5f);
    engine::playClipAtPoint(stage.runtime(), second, {7, 0, 0}, 0.8f);
    EXPECT_FALSE(bell.isPlaying());  // one-shots are voices of their own

    const auto& shots = Audio::of(stage.runtime()).oneShots();
    ASSERT_EQ(shots.size(), 2u);
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shots.entries()[0].volume, 0.25f);
    EXPECT_EQ(shots.entries()[0].position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(shots.entries()[0].source.get(), &bell.gameObject());
    EXPECT_EQ(shots.entries()[1].position, engine::Vector3(7, 0, 0));
    EXPECT_EQ(shots.entries()[1].spatialBlend, 1);
    // A clip played at a point belongs to no object, so its record has a null source and keeps the
    // given position.
    EXPECT_EQ(shots.entries()[1].source.get(), nullptr);

    EXPECT_EQ(Audio::of(stage.runtime()).voicesPlaying(), 2u);
    // Both voices use the same clip, so one second ends them together.
    stage.advance(1.0);
    EXPECT_EQ(Audio::of(stage.runtime()).voicesPlaying(), 0u);
}

}  // namespace
}  // namespace firebell_test
