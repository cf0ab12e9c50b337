#include "game/state/game_manager.h"

namespace firebell {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    // Never destroyed: components of scenes torn down at exit may still read it.
    if (!instance) instance = new GameManager();
    return *instance;
}

void GameManager::restartVehicleMissions() {
    // The hook, drop and lift steps of the crane levels.
    countContainers = 0;
    countCont = 0;
    eighthlevelCounter = 0;
    eighthlevelCounter1 = 0;
    eighthlevelCounter2 = 0;
    secArrow = false;
    rotArrows = false;
    // "indi2" in saved progress keeps the crane hint to once per install; this only lets the
    // check look again.
    first = false;
    ShowButtons = false;
    objName = "Model_Trucks_Flatbed";
    // The loading levels: loads counted from the first row, nothing carried, loading locked.
    countSlabs = 0;
    liftslabs = false;
    onceTime = true;
    // The vehicle swap and the name tags belong to a play of the level, not to the run.
    stopRePos = false;
    firsttimetag = true;
    drillCounter = 0;
    darar = 0;
    drillBtnbool = false;
    parkingGoalOpen = false;
}

}  // namespace firebell
