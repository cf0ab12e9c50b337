/*
 * Wires media into a runtime: installMedia() provides the shared services and a per-frame hook,
 * and registerMediaTypes() makes the components and asset kinds known to the registry. Each frame
 * the hook packs the frame times and the audio pause into one step, then hands it to the one-shots
 * and to everything on the media clock.
 */
#include "engine/media/media.h"

#include "engine/core/runtime.h"
#include "engine/media/animation_controller.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/media_clock.h"
#include "engine/media/mesh_filter.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/media/texture.h"
#include "engine/reflect/registry.h"

namespace engine {

void installMedia(Runtime& runtime) {
    // The clock stands for the whole installation. Without this check a second call would add a
    // second hook, and playback would run at double speed.
    if (runtime.service<MediaClock>()) return;
    runtime.provide(std::make_unique<Audio>());
    runtime.provide(std::make_unique<RenderSettings>());
    runtime.provide(std::make_unique<MediaClock>());
    // Before update, so every behaviour of the frame sees the same playback state.
    runtime.onPhase(Phase::Input, [&runtime] {
        Audio* audio = runtime.service<Audio>();
        MediaClock* clock = runtime.service<MediaClock>();
        if (!audio || !clock) return;
        const Time& t = runtime.time();
        // The pause is read once per frame, so one-shots and sources hold or advance together.
        const MediaStep step{t.deltaTime, t.unscaledDeltaTime, audio->pause};
        audio->advance(step, t.frameCount);
        clock->tick(step, t.frameCount);
    });
}

void registerMediaTypes(Registry& registry) {
    registry.add<AudioSource>();
    registry.add<Animator>();
    registry.add<ParticleSystem>();
    registry.add<Renderer>();
    registry.add<MeshFilter>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<ReflectionProbe>();
    registry.addAssetKind("audioClip", &AudioClip::fromEntry);
    registry.addAssetKind("texture", &Texture::fromEntry);
    registry.addAssetKind("material", &Material::fromEntry);
    registry.addAssetKind("shader", &Shader::fromEntry);
    registry.addAssetKind("animatorController", &AnimatorController::fromEntry);
}

}  // namespace engine
