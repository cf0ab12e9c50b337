#include "game/state/game_manager.h"

#include "engine/reflect/describe.h"

namespace firebell {

GameManager& GameManager::Instance(engine::Runtime& runtime) {
    // Kept by the runtime, which ends its services after its scenes: components torn down with
    // the last scene may still read it.
    if (auto* state = runtime.service<GameManager>()) return *state;
    return runtime.provide(std::make_unique<GameManager>());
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

void GameManager::describe(engine::Describe<GameManager>& d) {
    using T = GameManager;
    d.field("arrowPos", &T::arrowPos);
    d.field("nextLevel", &T::nextLevel);
    d.field("parkCounter", &T::parkCounter);
    d.field("rockCounter", &T::rockCounter);
    d.field("showtag", &T::showtag);
    d.field("firsttimetag", &T::firsttimetag);
    d.field("stopRePos", &T::stopRePos);
    d.field("liftslabs", &T::liftslabs);
    d.field("onceTime", &T::onceTime);
    d.field("countSlabs", &T::countSlabs);
    d.field("objName", &T::objName);
    d.field("rotArrows", &T::rotArrows);
    d.field("first", &T::first);
    d.field("ShowButtons", &T::ShowButtons);
    d.field("firstArrow", &T::firstArrow);
    d.field("secArrow", &T::secArrow);
    d.field("countCont", &T::countCont);
    d.field("eighthlevelCounter", &T::eighthlevelCounter);
    d.field("eighthlevelCounter1", &T::eighthlevelCounter1);
    d.field("eighthlevelCounter2", &T::eighthlevelCounter2);
    d.field("countContainers", &T::countContainers);
    d.field("parkingGoalOpen", &T::parkingGoalOpen);
    d.field("showCraneControls", &T::showCraneControls);
    d.field("FadeProcess", &T::FadeProcess);
    d.field("firstCarKin", &T::firstCarKin);
    d.field("secCarKin", &T::secCarKin);
    d.field("drillBtnbool", &T::drillBtnbool);
    d.field("drillBarCount", &T::drillBarCount);
    d.field("drillCounter", &T::drillCounter);
    d.field("darar", &T::darar);
    d.field("b_ExitDialogEnable", &T::b_ExitDialogEnable);
    d.field("countChors", &T::countChors);
    d.field("carNum", &T::carNum);
    d.field("playerNumber", &T::playerNumber);
    d.field("healthValue", &T::healthValue);
    d.field("levelTargets", &T::levelTargets);
    d.field("achiveAllTargets", &T::achiveAllTargets);
    d.field("firsttime", &T::firsttime);
    d.field("respawnPos", &T::respawnPos);
    d.field("enemyLapCounter", &T::enemyLapCounter);
    d.field("totalGameLaps", &T::totalGameLaps);
    d.field("poniHealth", &T::poniHealth);
    d.field("coins", &T::coins);
    d.field("playerRank", &T::playerRank);
    d.field("stopRotation", &T::stopRotation);
    d.field("enemiesCount", &T::enemiesCount);
    d.field("gymIn", &T::gymIn);
    d.field("classRoomIn", &T::classRoomIn);
    d.field("libraryIn", &T::libraryIn);
    d.field("corriderIn", &T::corriderIn);
    d.field("OutDoor", &T::OutDoor);
    d.field("nextActive", &T::nextActive);
    d.field("changeDir", &T::changeDir);
    d.field("changeMode", &T::changeMode);
    d.field("changeMode1", &T::changeMode1);
    d.field("firstTime", &T::firstTime);
    d.field("changeCameraState", &T::changeCameraState);
    d.field("modeNum", &T::modeNum);
    d.field("startWaterThrowing", &T::startWaterThrowing);
    d.field("showLevelComplete", &T::showLevelComplete);
    d.field("targetedAreas", &T::targetedAreas);
    d.field("doorOpenBool", &T::doorOpenBool);
    d.field("doorOpenBool1", &T::doorOpenBool1);
    d.field("doorOpenBool2", &T::doorOpenBool2);
    d.field("doorOpenBool3", &T::doorOpenBool3);
    d.field("doorName", &T::doorName);
    d.field("countRates", &T::countRates);
    d.field("LevelCompleteAd", &T::LevelCompleteAd);
    d.field("boolyesno", &T::boolyesno);
    d.field("link", &T::link);
    d.field("texture", &T::texture);
    d.field("IsServerAdShowed", &T::IsServerAdShowed);
}
FIREBELL_COMPONENT(GameManager)

}  // namespace firebell
