#pragma once
// The ticket machine: the player standing at it buys a ticket with E.
#include <memory>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/ui/font.h"

namespace firebell {

class TicketMachine : public engine::Behaviour {
    FIREBELL_TYPE(TicketMachine)
  public:
    /// The sound of buying a ticket.
    std::shared_ptr<engine::AudioClip> ticketing;
    /// The prompt's font.
    std::shared_ptr<engine::Font> font;
    /// True while the player is inside the machine's trigger volume.
    bool inZone = false;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void update() override;
    void onGUI(engine::Gui& gui) override;
};

}  // namespace firebell
