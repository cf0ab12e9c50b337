/*
 * Keeps a countdown for each one-shot sound beside the record of what was played. Clips arrive
 * through play(), and advance() then ages the countdowns by real seconds until they run out.
 */
#include "engine/media/audio.h"

#include <algorithm>

#include "engine/media/media.h"

namespace engine {

Audio& Audio::of(Runtime& runtime) {
    if (!runtime.service<Audio>()) installMedia(runtime);
    return *runtime.service<Audio>();
}

void Audio::play(OneShot shot, uint64_t frame) {
    if (!shot.clip) return;
    // The length is read before the next line moves the shot, and its clip, away.
    voices_.push_back({shot.clip->length, frame});
    oneShots_.add(std::move(shot));
}

void Audio::advance(const MediaStep& step, uint64_t frame) {
    if (step.audioPaused) return;
    for (auto& v : voices_)
        if (v.frame != frame) v.remaining -= step.realSeconds;
    // A 1 s clip started in frame 10 still has 1 s after frame 10 and first shrinks in frame 11.
    std::erase_if(voices_, [](const Voice& v) { return v.remaining <= kPlaybackTolerance; });
}

void playClipAtPoint(Runtime& runtime, std::shared_ptr<AudioClip> clip, const Vector3& position,
                     float volume) {
    if (!clip) {
        runtime.log().write("playClipAtPoint without a clip");
        return;
    }
    OneShot shot;
    shot.clip = std::move(clip);
    shot.volume = clamp01(volume);
    shot.position = position;
    shot.startedAt = runtime.time().realtimeSinceStartup;
    Audio::of(runtime).play(std::move(shot), runtime.time().frameCount);
}

}  // namespace engine
