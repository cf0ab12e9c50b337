#pragma once
// A test component that writes to the log what reaches it (awake with a saved value, keys,
// touches, taps, contacts, a named operation), and holds one field of each described kind.
#include <string>
#include <vector>

#include "app/game_layer.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"

namespace app_test {

enum class ProbeMode { Idle, Busy };

class Probe : public engine::Behaviour {
    FIREBELL_TYPE(Probe)
  public:
    int count = 3;
    float speed = 2.5f;
    std::string label = "ready";
    bool ready = true;
    engine::Vector3 offset{1, 2, 3};
    engine::Color tint{1, 0, 0, 1};
    engine::Ref<engine::GameObject> target;
    ProbeMode mode = ProbeMode::Busy;
    std::vector<int> steps{4, 5};
    /// The keys whose down and up are logged.
    std::vector<std::string> keys{"Space", "Return"};

    void awake() override;
    void update() override;
    void onMouseDown() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onParticleCollision(engine::GameObject& system) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    /// Shows `label` on screen.
    void onGUI(engine::Gui& gui) override;
    void greet(std::string name);
    void aim(std::string at, int times, engine::GameObject* with);
};

/// The probe layer's shared game state, one per runtime, on no object (as the game's is).
class ProbeGame final : public engine::Behaviour, public engine::Service {
    FIREBELL_TYPE(ProbeGame)
  public:
    int coins = 0;
    float speed = 1;
    std::string hero = "FireMan";
};

/// A game layer that adds Probe and a shared game state (ProbeGame) that scripts can read and
/// write.
app::GameLayer probeLayer();

}  // namespace app_test
