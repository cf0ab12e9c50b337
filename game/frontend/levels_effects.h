#pragma once
// The level selection: opens the buttons of the unlocked levels of the chosen mode, marks the
// chosen level, and on confirmation stores it and loads the level scene behind a progress bar.
// The two modes' level ranges come from the running campaign's level table; a group lacking a
// button of its mode gets one made from `levelButton`, and a button the mode lacks is hidden.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_table.h"
#include "game/state/scene_contract.h"

namespace firebell {

class LevelsEffects : public engine::Behaviour {
    FIREBELL_TYPE(LevelsEffects)
  public:
    /// The running load of the level scene; null until confirmed.
    std::shared_ptr<engine::SceneLoad> load;
    /// The loading overlay, hidden until loading starts.
    engine::Ref<engine::GameObject> loadingMenu;
    /// Set once loading has started; the bar follows the load while it is.
    bool showLoadingBar = false;
    /// The progress bar: an object with a clipped sprite, filled from the left.
    engine::Ref<engine::GameObject> bar;
    /// Element 0 holds the buttons "levelN" of the first mode's levels (1 to 5 on the campus),
    /// element 1 those of the second mode's (6 to 9).
    std::vector<engine::Ref<engine::GameObject>> parent;
    /// A level button to copy (a template prototype) for each level of a mode that has no
    /// button in its group: lock as child 0, "number" text, marker as child 2. Null makes none.
    engine::Ref<engine::GameObject> levelButton;
    /// The level chosen on screen.
    int levelNumber = 1;
    /// Set once loading has started: the back button does nothing.
    bool goBack = false;

    void start() override;
    void update() override;

    /// A level button: chooses its level.
    void selectLevel(int levelNum);
    /// The confirm button.
    void loadLevel();
    /// The back button: the mode selection.
    void back();

  private:
    /// The level range of mode `index` (0 or 1); empty without a level table.
    LevelRange mode(size_t index);
    void layOutButtons();
    /// Each button's "place" text shows the place its race level was won with.
    void showPlaces();
    void hideLocks(int startFrom, int End);
    void setTopi();
    void mark(int level, bool on);
    engine::GameObject* button(int level);
    /// Child 0 of a level button is its lock, child 2 its selection marker.
    engine::GameObject* child(engine::GameObject& levelButton, size_t index);
    void showLoading(bool on);

    FaultLog faults_;
};

}  // namespace firebell
