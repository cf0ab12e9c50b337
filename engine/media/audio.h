#pragma once
// The audio of the runtime as a whole: the global pause and volume (the listener's), and the
// one-shot sounds that play without a source of their own.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_clip.h"
#include "engine/media/journal.h"
#include "engine/media/media_clock.h"

namespace engine {

/// One sound played once, by a source or at a point in the world.
struct OneShot {
    std::shared_ptr<AudioClip> clip;
    /// 0..1, before the global volume.
    float volume = 1;
    /// World position where it was played.
    Vector3 position{0, 0, 0};
    /// 0 plays it flat, 1 fully positional.
    float spatialBlend = 1;
    /// The object of the source that played it; null for playClipAtPoint.
    Ref<GameObject> source;
    /// Real seconds since start-up when it began.
    double startedAt = 0;
};

class Audio : public Service {
  public:
    /// The runtime's audio; installs the media services when they are missing.
    static Audio& of(Runtime& runtime);

    /// Global pause: every sound holds where it is until the pause is lifted. Sources keep
    /// reporting isPlaying while held.
    bool pause = false;
    /// Global volume, 0..1 (read clamped); every sound is scaled by it.
    float volume = 1;

    float listenerVolume() const { return clamp01(volume); }

    /// Starts a one-shot and keeps it in the record.
    void play(OneShot shot, uint64_t frame);
    /// Every one-shot played, oldest first (bounded).
    const Journal<OneShot>& oneShots() const { return oneShots_; }
    /// One-shots still sounding.
    size_t voicesPlaying() const { return voices_.size(); }

    /// One frame of one-shot playback; the media hook calls it.
    void advance(const MediaStep& step, uint64_t frame);

  private:
    struct Voice {
        double remaining;
        uint64_t frame;
    };
    std::vector<Voice> voices_;
    Journal<OneShot> oneShots_;
};

/// Plays a clip once at a world position, fully positional, with no source object.
void playClipAtPoint(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vector3& position,
                     float volume = 1);

}  // namespace engine
