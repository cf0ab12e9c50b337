#pragma once
// The clock that plays media: audio sources, one-shots, particle systems and sprite animations
// advance once per frame, before update, so every behaviour of a frame sees the same playback
// state. A piece that starts playing joins the clock and leaves it when it has nothing left to
// play or is destroyed.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace engine {

/// Accumulated frame times drift; a clip of 1 s at 60 frames per second must end on frame 60.
inline constexpr double kPlaybackTolerance = 1e-6;

/// The time one frame of playback advances by.
struct MediaStep {
    /// Scaled game seconds (particles, sprite animations).
    float scaledSeconds = 0;
    /// Real seconds (audio: sound does not slow down with the time scale).
    float realSeconds = 0;
    /// The global audio pause holds every sound where it is.
    bool audioPaused = false;
};

/// Something the clock advances.
class Ticker {
  public:
    virtual ~Ticker() = default;
    /// Advances by one frame; returns false once there is nothing left to play.
    virtual bool advance(const MediaStep& step) = 0;
};

class MediaClock : public Service {
  public:
    /// The runtime's clock; installs the media services when they are missing.
    static MediaClock& of(Runtime& runtime);

    /// Starts (or restarts) advancing `ticker`, owned by `owner`. A piece that joins during a frame
    /// first advances in the next frame, because this frame's time passed before it started.
    void add(Behaviour& owner, Ticker& ticker, uint64_t frame);
    /// One frame of playback; the media hook calls it.
    void tick(const MediaStep& step, uint64_t frame);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Ref<Behaviour> owner;
        Ticker* ticker;
        uint64_t frame;
        bool done = false;
    };
    std::vector<Entry> entries_;
};

/// Joins the runtime's media clock from a live component; does nothing while its scene is built.
void startTicking(Behaviour& owner, Ticker& ticker);

}  // namespace engine
