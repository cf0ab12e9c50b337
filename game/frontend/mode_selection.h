#pragma once
// The mode screen: the two modes play the level ranges of the campaign's level table (1 to 5 and
// 6 to 9 on the campus); the second opens once its first level has been unlocked.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "game/state/scene_contract.h"

namespace firebell {

class modeSelection : public engine::Behaviour {
    FIREBELL_TYPE(modeSelection)
  public:
    /// The lock drawn over the second mode's button.
    engine::Ref<engine::GameObject> modeLock;
    /// Selection markers: element 0 marks mode 1, element 1 mode 2.
    std::vector<engine::Ref<engine::GameObject>> topies;
    /// The mode chosen on screen, 1 or 2.
    int modeNum = 1;

    void start() override;
    void update() override;

    /// A mode button.
    void selectMode(int modeNumber);
    /// The continue button: the level selection in the chosen mode.
    void LoadLevel();
    /// The back button: the main menu.
    void goBack();

  private:
    void setTopi(int topiNum);

    FaultLog faults_;
};

}  // namespace firebell
