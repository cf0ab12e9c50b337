#include "game/modes/witch/witch_rules.h"

#include "game/state/game_manager.h"

namespace firebell {

int characterNumber(std::string_view objectName) {
    if (objectName == "Arissa") return kArissa;
    if (objectName == "UseTHis") return kUseThis;
    if (objectName == "WitchFull") return kWitch;
    return -1;
}

bool dragonsAnimateFor(int playerNumber) {
    return playerNumber == kUseThis || playerNumber == kWitch;
}

int playedCharacter(engine::Runtime& runtime) {
    return GameManager::Instance(runtime).playerNumber;
}

}  // namespace firebell
