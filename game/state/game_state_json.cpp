/*
 * Copies the shared state into one flat JSON object, field by field, under the same names
 * GameManager::describe uses. Both lists are written by hand and nothing ties them together, so a
 * field added to the class has to be added to each. Numbers, flags and strings go in as they are;
 * the position and the texture get a form of their own.
 */
#include "game/state/game_state_json.h"

#include "game/state/game_manager.h"

namespace firebell {

nlohmann::json gameStateJson() {
    const GameManager& g = GameManager::Instance();
    // Starts as JSON null and turns into an object at the first keyed assignment. The library
    // keeps keys sorted by default, so the order of these lines does not show in the output:
    // FadeProcess comes before arrowPos, as capitals sort first.
    nlohmann::json out;
    out["arrowPos"] = g.arrowPos;
    out["nextLevel"] = g.nextLevel;
    out["parkCounter"] = g.parkCounter;
    out["rockCounter"] = g.rockCounter;
    out["showtag"] = g.showtag;
    out["firsttimetag"] = g.firsttimetag;
    out["stopRePos"] = g.stopRePos;
    out["liftslabs"] = g.liftslabs;
    out["onceTime"] = g.onceTime;
    out["countSlabs"] = g.countSlabs;
    out["objName"] = g.objName;
    out["rotArrows"] = g.rotArrows;
    out["first"] = g.first;
    out["ShowButtons"] = g.ShowButtons;
    out["firstArrow"] = g.firstArrow;
    out["secArrow"] = g.secArrow;
    out["countCont"] = g.countCont;
    out["eighthlevelCounter"] = g.eighthlevelCounter;
    out["eighthlevelCounter1"] = g.eighthlevelCounter1;
    out["eighthlevelCounter2"] = g.eighthlevelCounter2;
    out["countContainers"] = g.countContainers;
    out["parkingGoalOpen"] = g.parkingGoalOpen;
    out["showCraneControls"] = g.showCraneControls;
    out["FadeProcess"] = g.FadeProcess;
    out["firstCarKin"] = g.firstCarKin;
    out["secCarKin"] = g.secCarKin;
    out["drillBtnbool"] = g.drillBtnbool;
    out["drillBarCount"] = g.drillBarCount;
    out["drillCounter"] = g.drillCounter;
    out["darar"] = g.darar;
    out["b_ExitDialogEnable"] = g.b_ExitDialogEnable;
    out["countChors"] = g.countChors;
    out["carNum"] = g.carNum;
    out["playerNumber"] = g.playerNumber;
    // Floats are stored as doubles, so the initial 100 is dumped as 100.0; an infinite or NaN
    // value would be dumped as null.
    out["healthValue"] = g.healthValue;
    out["levelTargets"] = g.levelTargets;
    out["achiveAllTargets"] = g.achiveAllTargets;
    out["firsttime"] = g.firsttime;
    out["enemyLapCounter"] = g.enemyLapCounter;
    out["totalGameLaps"] = g.totalGameLaps;
    out["poniHealth"] = g.poniHealth;
    out["coins"] = g.coins;
    out["playerRank"] = g.playerRank;
    out["stopRotation"] = g.stopRotation;
    out["enemiesCount"] = g.enemiesCount;
    out["gymIn"] = g.gymIn;
    out["classRoomIn"] = g.classRoomIn;
    out["libraryIn"] = g.libraryIn;
    out["corriderIn"] = g.corriderIn;
    out["OutDoor"] = g.OutDoor;
    out["nextActive"] = g.nextActive;
    out["changeDir"] = g.changeDir;
    out["changeMode"] = g.changeMode;
    out["changeMode1"] = g.changeMode1;
    out["firstTime"] = g.firstTime;
    out["changeCameraState"] = g.changeCameraState;
    out["modeNum"] = g.modeNum;
    out["startWaterThrowing"] = g.startWaterThrowing;
    out["showLevelComplete"] = g.showLevelComplete;
    out["targetedAreas"] = g.targetedAreas;
    out["doorOpenBool"] = g.doorOpenBool;
    out["doorOpenBool1"] = g.doorOpenBool1;
    out["doorOpenBool2"] = g.doorOpenBool2;
    out["doorOpenBool3"] = g.doorOpenBool3;
    out["doorName"] = g.doorName;
    out["countRates"] = g.countRates;
    out["LevelCompleteAd"] = g.LevelCompleteAd;
    out["boolyesno"] = g.boolyesno;
    out["link"] = g.link;
    out["IsServerAdShowed"] = g.IsServerAdShowed;
    // Three bare numbers in braces become an array in x, y, z order, [0.0,0.0,0.0] at the initial
    // position.
    out["respawnPos"] = {g.respawnPos.x, g.respawnPos.y, g.respawnPos.z};
    // Only the texture's name is written. Both branches are wrapped in json to give the
    // conditional one type, and without a texture the key stays, holding null.
    out["texture"] = g.texture ? nlohmann::json(g.texture->name()) : nlohmann::json(nullptr);
    return out;
}

}  // namespace firebell
