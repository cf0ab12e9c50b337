// The door kick: openDoor shows the opened door and sends the controls away, the kick pushes the
// door body a second later, and after six more seconds a named door (a level whose doors are
// "named") is closed for good and the controls come back.
#include "engine/physics/rigidbody.h"
#include "game/level/door_table.h"
#include "game/level/hud_tweens.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kKickDelay = 1;
constexpr float kKickSeconds = 6;
constexpr float kQuickSlide = 0.1f;
constexpr std::string_view kDummies = "scriptVariables: dummyObjects";
}  // namespace

void trackGameObjects::openDoor() {
    GameManager& game = GameManager::Instance(runtime());
    const LevelDoors doors = playedLevelRules(runtime()).doors;
    if (const DoorRow* row = doorRow(doors, game.doorName)) {
        game.doorOpenBool = true;
        // The door being opened withdraws its button, or showBtns would bring it back for a
        // door that is already open while the fireman still stands at it.
        LockedDoor* door = doors == LevelDoors::first ? doorScript.get() : nullptr;
        if (engine::GameObject* named = runtime().find(game.doorName); named && !door)
            door = named->getComponent<LockedDoor>();
        if (door) door->btnEnable = false;
        if (myVars) {
            setElementActive(myVars->dummyObjects, row->shownAtOpen, true, kDummies, *this,
                             faults_);
            for (int hidden : row->hiddenAtOpen)
                setElementActive(myVars->dummyObjects, hidden, false, kDummies, *this, faults_);
        } else {
            fault("trackGameObjects: no scriptVariables in the scene");
        }
    }
    startRoutine(kick());
    hideControls();
    hidePauseAndTimer();
}

engine::Routine trackGameObjects::kick() {
    co_await engine::seconds(kKickDelay);
    GameManager& game = GameManager::Instance(runtime());
    if (const DoorRow* row = doorRow(playedLevelRules(runtime()).doors, game.doorName);
        row && myVars) {
        if (engine::GameObject* body =
                element(myVars->dummyObjects, row->kicked, kDummies, *this, faults_)) {
            if (auto* rigidbody = body->getComponent<engine::Rigidbody>()) {
                rigidbody->setKinematic(false);
                rigidbody->addForce(body->transform().forward() * row->forceFactor,
                                    engine::ForceMode::Force);
            } else {
                fault("trackGameObjects: door body " + body->name() + " has no Rigidbody");
            }
        }
        setElementActive(myVars->dummyObjects, row->shownDuringKick, true, kDummies, *this,
                         faults_);
    }

    co_await engine::seconds(kKickSeconds);
    // Read again: the stored level is the player's saved progress, never cached.
    const LevelDoors doors = playedLevelRules(runtime()).doors;
    const DoorRow* row = doorRow(doors, game.doorName);
    if (doors == LevelDoors::first && myVars) {
        setElementActive(myVars->dummyObjects, row->shownAtOpen, false, kDummies, *this, faults_);
    } else if (doors == LevelDoors::named && row) {
        const std::string name = game.doorName;
        const bool logFirst = name == "doors10";
        if (logFirst) log("DoorCloosed = " + name);
        game.doorOpenBool = false;
        engine::GameObject* door = runtime().find(name);
        if (auto* lock = door ? door->getComponent<LockedDoor>() : nullptr)
            runtime().destroy(*lock);
        else
            fault("trackGameObjects: no doorOpen on \"" + name + "\"");
        if (myVars)
            setElementActive(myVars->dummyObjects, row->shownAtOpen, false, kDummies, *this,
                             faults_);
        if (!logFirst) log("DoorCloosed = " + name);
    }

    // A level lost or won during the kick keeps its panel: the controls stay away.
    if (gameOver || levelWon()) co_return;
    ShowControls();
    hud::slideHudIn(*this, faults_, kQuickSlide);
}

}  // namespace firebell
