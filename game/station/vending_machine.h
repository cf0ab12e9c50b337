#pragma once
// The soda machine: the player standing at it gets a can with E, one per press.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/ui/font.h"

namespace firebell {

class VendingMachine : public engine::Behaviour {
    FIREBELL_TYPE(VendingMachine)
  public:
    /// The can handed out (a template).
    engine::Ref<engine::GameObject> sodaPrefab;
    /// The vending sound.
    std::shared_ptr<engine::AudioClip> vendingMachine;
    /// The prompt's font.
    std::shared_ptr<engine::Font> font;
    /// True while the player is inside the machine's trigger volume.
    bool inZone = false;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void update() override;
    void onGUI(engine::Gui& gui) override;
};

}  // namespace firebell
