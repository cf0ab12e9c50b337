#pragma once
// Guards and targets that belong to one campus area: while this component is enabled, the direct
// children of its object are shown exactly while the chosen area root of the level controller's
// `environment` is shown.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

/// Which `environment` element: gym, corridors, classroom, library, outdoors.
enum class codeSections { first = 0, second = 1, third = 2, forth = 3, fifth = 4 };

class environCheck : public engine::Behaviour {
    FIREBELL_TYPE(environCheck)
  public:
    /// The area to mirror; set in the scene.
    codeSections codeSection = codeSections::first;
    /// The level controller, found on the first frame.
    engine::Ref<trackGameObjects> mainScript;

    void start() override;
    void update() override;

  private:
    void mirrorArea();

    FaultLog faults_;
};

}  // namespace firebell
