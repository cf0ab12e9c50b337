/*
 * Plays one clip per source by moving a position forward in real seconds. play() joins the media
 * clock, which then calls advance() each frame until it returns false; stop() only resets the
 * state, and the clock drops the source at its next tick. One-shots bypass this state and go
 * straight to Audio.
 */
#include "engine/media/audio_source.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/media/audio.h"

namespace engine {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume_);
    d.field("spatialBlend", &AudioSource::spatialBlend_);
    d.field("loop", &AudioSource::loop);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("mute", &AudioSource::mute);
    d.op("play", &AudioSource::play);
    d.op("stop", &AudioSource::stop);
}
FIREBELL_COMPONENT(AudioSource)

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log("Cannot play a disabled audio source on " + gameObject().name());
        return;
    }
    if (!clip) return;
    playing_ = true;
    position_ = 0;
    // Playing again while already on the clock reuses the existing entry, so the position never
    // advances twice in a frame.
    startTicking(*this, *this);
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log("Cannot play a disabled audio source on " + gameObject().name());
        return;
    }
    if (!shot || !live()) return;
    OneShot s;
    s.clip = std::move(shot);
    // The volume is fixed here: a source at 0.5 with a scale of 0.5 records 0.25, and later
    // changes to the source leave it alone.
    s.volume = volume() * clamp01(volumeScale);
    s.position = transform().position();
    s.spatialBlend = spatialBlend();
    s.source = Ref<GameObject>(gameObject());
    s.startedAt = runtime().time().realtimeSinceStartup;
    Audio::of(runtime()).play(std::move(s), runtime().time().frameCount);
}

float AudioSource::audibleVolume() const {
    if (!playing_ || mute || !live()) return 0;
    const Audio& audio = Audio::of(runtime());
    return audio.pause ? 0 : volume() * audio.listenerVolume();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

bool AudioSource::advance(const MediaStep& step) {
    if (!playing_) return false;
    if (step.audioPaused) return true;
    position_ += step.realSeconds;
    const double length = clip ? clip->length : 0;
    if (position_ + kPlaybackTolerance < length) return true;
    if (loop && length > 0) {
        // Carries the overshoot into the next round, so a 2 s loop that reaches 2.25 goes on from
        // 0.25 and keeps time.
        position_ = std::fmod(position_, length);
        return true;
    }
    stop();
    return false;
}

}  // namespace engine
