#pragma once
// The shared game state: the values the screens and the components of a level share. There is
// one per runtime (so one for the program's run, and a fresh one for each test stage): made on
// first use and kept by the runtime as a service until it ends, so scene loads never reset it;
// only the writes the components make put values back. It is described like a component, so
// scripts, tools and the state dump read and set its fields by name, but it sits on no object
// and no scene can make another (the type is not in the registry).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/media/texture.h"

namespace firebell {

class GameManager final : public engine::Behaviour, public engine::Service {
    FIREBELL_TYPE(GameManager)
  public:
    /// The runtime's shared state, made with the initial values below on the first call.
    static GameManager& Instance(engine::Runtime& runtime);

    // Fields in the order the game declares them. Several carry no behaviour; they are kept so
    // that every name the scenes and saved data may mention exists.
    bool arrowPos = false;
    bool nextLevel = false;
    int parkCounter = 0;
    int rockCounter = 0;
    bool showtag = false;
    bool firsttimetag = true;
    bool stopRePos = false;
    bool liftslabs = false;
    bool onceTime = true;
    int countSlabs = 0;
    std::string objName = "Model_Trucks_Flatbed";
    bool rotArrows = false;
    bool first = false;
    bool ShowButtons = false;
    bool firstArrow = false;
    bool secArrow = false;
    int countCont = 0;
    int eighthlevelCounter = 0;
    int eighthlevelCounter1 = 0;
    int eighthlevelCounter2 = 0;
    int countContainers = 0;
    bool showCraneControls = false;
    bool FadeProcess = false;
    bool firstCarKin = false;
    bool secCarKin = false;
    bool drillBtnbool = false;
    float drillBarCount = 0;
    int drillCounter = 0;
    int darar = 0;
    bool b_ExitDialogEnable = false;
    int countChors = 0;
    int carNum = 1;
    int playerNumber = 0;
    float healthValue = 100;
    int levelTargets = 0;
    bool achiveAllTargets = false;
    bool firsttime = false;
    engine::Vector3 respawnPos{0, 0, 0};
    int enemyLapCounter = 0;
    int totalGameLaps = 0;
    float poniHealth = 1;
    int coins = 0;
    int playerRank = 0;
    bool stopRotation = false;
    int enemiesCount = 0;
    bool gymIn = false;
    bool classRoomIn = false;
    bool libraryIn = false;
    bool corriderIn = false;
    bool OutDoor = false;
    bool nextActive = false;
    bool changeDir = false;
    bool changeMode = false;
    bool changeMode1 = false;
    bool firstTime = false;
    bool changeCameraState = false;
    int modeNum = 1;
    bool startWaterThrowing = false;
    bool showLevelComplete = false;
    float targetedAreas = 0;
    bool doorOpenBool = false;
    bool doorOpenBool1 = false;
    bool doorOpenBool2 = false;
    bool doorOpenBool3 = false;
    std::string doorName;
    int countRates = 0;
    bool LevelCompleteAd = false;
    std::string boolyesno;
    std::string link;
    std::shared_ptr<engine::Texture> texture;
    bool IsServerAdShowed = false;
    /// The vehicle mission's last stop or load is done: the vehicle collider driving into the
    /// parking goal wins the level. Cleared at every level start.
    bool parkingGoalOpen = false;

    /// Puts back the vehicle missions' counters and one-shot flags, so a level played again in
    /// the same run starts at its first step. The level start calls it.
    void restartVehicleMissions();
};

}  // namespace firebell
