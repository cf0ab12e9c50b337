#pragma once
// A hinged service door: the player within 3 units swings it open or shut with E.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/media/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/ui/font.h"

namespace firebell {

class ServiceDoor : public engine::Behaviour {
    FIREBELL_TYPE(ServiceDoor)
  public:
    /// Local yaw of the open door, degrees; default 90.
    float doorOpenAngle = 90;
    /// Local yaw of the closed door, degrees; default 0.
    float doorClosedAngle = 0;
    /// How fast the door swings: the share of the remaining turn per second; default 10.
    float speed = 10;
    std::shared_ptr<engine::AudioClip> openSound;
    std::shared_ptr<engine::AudioClip> closeSound;
    /// The open and closed rotations about the vertical axis (identity until the door awakes).
    engine::Quaternion doorOpen{1, 0, 0, 0};
    engine::Quaternion doorClosed{1, 0, 0, 0};
    /// The prompt's font.
    std::shared_ptr<engine::Font> font;
    /// True while the door is open.
    bool doorStatus = false;
    /// True while the player is within 3 units.
    bool playerInRange = false;
    /// The object tagged "Player".
    engine::Ref<engine::Transform> player;

    void awake() override;
    void update() override;
    void onGUI(engine::Gui& gui) override;

  private:
    engine::Routine swing(engine::Quaternion target);
};

}  // namespace firebell
