#pragma once
// A trigger volume that loads a scene by name when any body enters it; menus also bind a button
// to `jump` to reach the same scene.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class LevelJump : public engine::Behaviour {
    FIREBELL_TYPE(LevelJump)
  public:
    /// The build-list name of the scene to load.
    std::string levelName;

    void onTriggerEnter(engine::Collider& other) override;
    /// Loads the scene named `levelName`.
    void jump();
};

}  // namespace firebell
