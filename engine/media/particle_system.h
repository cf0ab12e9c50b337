#pragma once
// A particle effect as the game drives it: play, stop, its emission settings, and hits. The look
// of the particles is content for the window front end. Playback runs in scaled game time, so a
// paused game freezes its effects; a system that does not loop stops once its duration has run.
#include "engine/core/component.h"
#include "engine/media/media_clock.h"
#include "engine/reflect/describe.h"

namespace engine {

class ParticleSystem : public Behaviour, private Ticker {
    FIREBELL_TYPE(ParticleSystem)
  public:
    /// Plays each time the system becomes enabled and active.
    bool playOnAwake = true;
    bool looping = true;
    /// Seconds of game time one cycle lasts.
    float duration = 5;
    /// Units per second a particle starts with.
    float startSpeed = 5;
    /// The colour particles are drawn in when the object has no renderer with a material.
    Color startColor = Color::white();
    /// The direction particles leave in, in the object's space (default up: flames and smoke).
    Vector3 direction{0, 1, 0};
    /// Whether a playing system sends out new particles.
    bool emissionEnabled = true;

    /// Plays this system and, unless told otherwise, every system among its children (active or
    /// not), from the start of the cycle.
    void play(bool withChildren = true);
    /// Stops this system and, unless told otherwise, its children.
    void stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    /// Playing with emission on.
    bool isEmitting() const { return playing_ && emissionEnabled; }
    /// Game seconds since the system was last played.
    double time() const { return elapsed_; }

    /// A particle of this system touched `other`: every component of `other` receives
    /// onParticleCollision with this system's object, enabled or not (an inactive object gets
    /// nothing). This system's own object is not told, so an emitter on the player cannot hurt
    /// the player; the system counts its hits instead.
    void emitHit(GameObject& other);
    /// Hits delivered since the system was created.
    int hitCount() const { return hits_; }

    void onEnable() override;
    void onDisable() override;

  private:
    bool advance(const MediaStep& step) override;
    void playOp() { play(); }
    void stopOp() { stop(); }

    bool playing_ = false;
    double elapsed_ = 0;
    int hits_ = 0;
};

}  // namespace engine
