#pragma once
// The player's third-person character: moves on the ground plane from a stick or key direction,
// relative to its camera, turns to face where it walks (or where the camera looks while aiming),
// and checks its health every frame while it lives.
//
// The game adds its own rules to that check (the level is lost when the player dies), so a rule
// runs before the built-in one and may kill the character itself, in the order it needs:
//
//     controller.addHealthCheck([](engine::ThirdPersonController& c) {
//         if (c.currentHealth <= 0 && !c.isDead) { c.die(); /* the game's own reaction */ }
//     });
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/kits/character.h"

namespace engine {

class Input;
class Physics;

class ThirdPersonController : public CharacterController {
    FIREBELL_TYPE(ThirdPersonController)
  public:
    /// Walking speed in units per second at full input; default 3.
    float moveSpeed = 3;
    /// How fast the character turns to its facing, degrees per second; default 720.
    float turnSpeed = 720;
    /// The camera whose view the input is relative to; without one the input is in world axes.
    Ref<GameObject> camera;
    /// Aiming (the shooter input's state): the character faces the camera's view.
    bool aiming = false;
    /// Always-aim mode (the shooter manager's state): faces the camera's view even when not aiming.
    bool alwaysAim = false;
    /// Locks walking (cut scenes, menus); the health check still runs.
    bool lockMovement = false;
    /// Whether W/A/S/D and the arrows walk this character; a level with two characters gives
    /// the keys to the one the player plays (default true).
    bool takesKeys = true;
    /// Solid (non-trigger) colliders stop the walk, which slides along them; default off.
    bool blockedBySolids = false;
    /// Half the body's width in units, kept clear of solids when blocked by them; default 0.4.
    float bodyRadius = 0.4f;
    /// Keeps the camera at `cameraOffset` from the character every frame (its rotation stays).
    bool cameraFollows = false;
    /// Where the following camera sits, in world units from the character; default (0, 8, -9).
    Vector3 cameraOffset{0, 8, -9};

    /// A game rule run every frame while the character lives, before the built-in rule.
    using HealthCheck = std::function<void(ThirdPersonController&)>;

    /// The direction to walk: x right, y forward, each -1..1; held until changed. The keyboard
    /// sets it too: while W/A/S/D or an arrow is held its direction is the input, and letting go
    /// of the last one stops the walk.
    void setInput(float horizontal, float vertical);
    Vector2 input() const { return input_; }
    void addHealthCheck(HealthCheck check);

    void update() override;

  private:
    void checkHealth();
    void walk(float dt);
    void readKeys();
    /// How far the character may go along `step` before a solid stops it: all of it or none.
    bool clear(const Vector3& step) const;
    void followWithCamera();

    Vector2 input_{0, 0};
    std::vector<HealthCheck> healthChecks_;
    // Asked for every frame: held rather than looked up.
    mutable Held<Physics> physics_;
    Held<Input> keys_;
};

}  // namespace engine
