#include "game/frontend/mode_selection.h"

#include "game/frontend/screen.h"
#include "game/level/level_table.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

void modeSelection::start() {
    adsShowBanner(runtime());
    screen::menuMusicFull(*this);
    GameManager::Instance().modeNum = 1;
    modeNum = 1;
    // Without a level table there is no second mode to open.
    const LevelTable* table = levelTable(runtime());
    if (!table || prefs(runtime()).getInt(keys::Level) < table->secondModeFrom()) {
        screen::enableButton(*this, "Mode2", false);
    } else {
        screen::enableButton(*this, "Mode2", true);
        screen::show(screen::field(*this, modeLock, "modeLock"), false);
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
    const bool first = topiNum == 1;
    screen::show(screen::element(*this, topies, "topies", 0), first);
    screen::show(screen::element(*this, topies, "topies", 1), !first);
}

void modeSelection::LoadLevel() {
    GameManager::Instance().modeNum = modeNum;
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
