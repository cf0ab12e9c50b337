#include "game/frontend/car_selection.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/frontend/screen.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

void carSelection::start() {
    screen::resumeAudio(runtime());
    engine::Prefs& saved = prefs(runtime());
    if (saved.getInt(keys::Cars) == 0) saved.setInt(keys::Cars, 1);
    // The locks are numbered from lock1 without gaps; the walk ends at the last one, so a
    // hand-edited count cannot keep it searching for vehicles that do not exist.
    for (int i = 1; i <= saved.getInt(keys::Cars); ++i) {
        engine::GameObject* lock = runtime().find("lock" + std::to_string(i));
        if (!lock) break;
        lock->setActive(false);
    }
}

void carSelection::update() {
    screen::forceLandscape(runtime());
    auto* input = runtime().service<engine::Input>();
    if (input && input->getKey("Escape")) moveBack();
}

void carSelection::selectCar(int num) {
    // Vehicles are numbered from 1; a button bound with 0 or less names no vehicle at all.
    if (num < 1 || prefs(runtime()).getInt(keys::Cars) < num) return;
    GameManager::Instance(runtime()).carNum = num;
    screen::loadScene(*this, 2);
}

void carSelection::moveBack() {
    screen::loadScene(*this, "1MainMenu");
}

void carSelection::describe(engine::Describe<carSelection>& d) {
    d.op("selectCar", &carSelection::selectCar);
    d.op("moveBack", &carSelection::moveBack);
}
FIREBELL_COMPONENT(carSelection)

}  // namespace firebell
