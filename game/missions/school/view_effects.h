#pragma once
// Small effects on how the scene looks: a bar that faces the way a camera looks, a scrolling
// texture, the fog colour, and a one-off refresh of the realtime reflection probes.
#include "engine/core/component.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "game/level/level_support.h"

namespace firebell {

/// Turns its object every frame to look the way `m_Camera` looks, with the camera's up as up.
class billboardBar : public engine::Behaviour {
    FIREBELL_TYPE(billboardBar)
  public:
    /// The camera the object keeps facing.
    engine::Ref<engine::Camera> m_Camera;

    void update() override;

  private:
    FaultLog faults_;
};

/// Scrolls the main texture of its renderer upwards by `scrollSpeed` texture heights per second
/// of game time.
class repeattex : public engine::Behaviour {
    FIREBELL_TYPE(repeattex)
  public:
    /// Texture heights per second.
    float scrollSpeed = 0;
    /// The current scroll offset, 0..1: the texture repeats, so the whole turns are dropped and a
    /// long run keeps the offset as fine as a fresh one.
    float offset = 0;
    /// The renderer scrolled, taken from its own object when created.
    engine::Ref<engine::Renderer> rend;

    void awake() override;
    void update() override;

  private:
    FaultLog faults_;
};

/// Sets the scene's fog colour on its first frame.
class Fog : public engine::Behaviour {
    FIREBELL_TYPE(Fog)
  public:
    /// Fog colour of the scene.
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};

    void start() override;
};

/// Two seconds into the level, renders every realtime reflection probe once (the scenery has
/// been switched by then) and removes its own object.
class BakeAllProbes : public engine::Behaviour {
    FIREBELL_TYPE(BakeAllProbes)
  public:
    void start() override;

  private:
    engine::Routine bake();
};

}  // namespace firebell
