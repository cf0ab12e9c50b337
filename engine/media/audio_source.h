#pragma once
// A sound source on an object. Playback runs in real time (sound does not slow down with the time
// scale) and holds while the global audio pause is on; a clip that does not loop stops by itself
// once its length has played.
#include <memory>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"
#include "engine/media/media_clock.h"
#include "engine/reflect/describe.h"

namespace engine {

class AudioSource : public Behaviour, private Ticker {
    FIREBELL_TYPE(AudioSource)
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// Plays the clip each time the source becomes enabled and active.
    bool playOnAwake = true;
    /// A muted source keeps playing silently.
    bool mute = false;

    /// 0..1, before the global volume.
    float volume() const { return clamp01(volume_); }
    void setVolume(float v) { volume_ = clamp01(v); }
    /// 0 plays flat (music, the inside of a train), 1 fully positional.
    float spatialBlend() const { return clamp01(spatialBlend_); }
    void setSpatialBlend(float b) { spatialBlend_ = clamp01(b); }

    /// Plays the clip from its start; a disabled source or one without a clip plays nothing.
    void play();
    void stop();
    /// True from play until stop or the clip's end, also while the global pause holds it.
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    double time() const { return position_; }
    /// Plays another clip once over whatever this source plays; isPlaying is not affected.
    void playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    /// What a listener hears: volume times the global volume; 0 when muted, stopped or paused.
    float audibleVolume() const;

    void onEnable() override;
    void onDisable() override;

  private:
    bool advance(const MediaStep& step) override;

    float volume_ = 1;
    float spatialBlend_ = 0;
    bool playing_ = false;
    double position_ = 0;
};

}  // namespace engine
