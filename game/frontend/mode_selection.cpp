/*
 * Keeps the choice in the local modeNum and passes it to GameManager in LoadLevel(), as scene 2 is
 * requested. Entering the screen resets both values to 1, so an earlier choice is not carried
 * over. start() also compares the saved level with the table to decide whether Mode2 can be
 * pressed.
 */
#include "game/frontend/mode_selection.h"

#include "game/frontend/screen.h"
#include "game/level/level_table.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

void modeSelection::start() {
    adsShowBanner(runtime());
    screen::menuMusicFull(*this, faults_);
    GameManager::Instance(runtime()).modeNum = 1;
    modeNum = 1;
    // Without a level table there is no second mode to open.
    const LevelTable* table = levelTable(runtime());
    // If secondModeFrom() is 6, a saved level of 5 leaves Mode2 disabled and 6 enables it and
    // hides the lock.
    if (!table || prefs(runtime()).getInt(keys::Level) < table->secondModeFrom()) {
        screen::enableButton(*this, "Mode2", false, faults_);
    } else {
        screen::enableButton(*this, "Mode2", true, faults_);
        setObjectActive(modeLock, false, "modeSelection: modeLock", *this, faults_);
    }
}

void modeSelection::update() {
    screen::forceLandscape(runtime());
}

void modeSelection::selectMode(int modeNumber) {
    modeNum = modeNumber;
    setTopi(modeNumber);
}

void modeSelection::setTopi(int topiNum) {
    // A number other than 1 marks the second mode.
    const bool first = topiNum == 1;
    setElementActive(topies, 0, first, "modeSelection: topies", *this, faults_);
    setElementActive(topies, 1, !first, "modeSelection: topies", *this, faults_);
}

void modeSelection::LoadLevel() {
    // LevelsEffects::start() reads this value to pick which group of levels to show.
    GameManager::Instance(runtime()).modeNum = modeNum;
    screen::loadScene(*this, 2);
}

void modeSelection::goBack() {
    screen::loadScene(*this, 0);
}

void modeSelection::describe(engine::Describe<modeSelection>& d) {
    d.field("modeLock", &modeSelection::modeLock);
    d.field("topies", &modeSelection::topies);
    d.field("modeNum", &modeSelection::modeNum);
    d.op("selectMode", &modeSelection::selectMode);
    d.op("LoadLevel", &modeSelection::LoadLevel);
    d.op("goBack", &modeSelection::goBack);
}
FIREBELL_COMPONENT(modeSelection)

}  // namespace firebell
