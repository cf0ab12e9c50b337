// The one place where the program meets the game layer.
#include "app/game_layer.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "game/level/level_table.h"
#include "game/register.h"
#include "game/state/game_manager.h"
#include "game/state/game_state_json.h"

namespace app {

namespace {

using firebell::GameManager;

// The shared game state's fields for scripts until GameManager describes itself; texture, an
// asset, is left out (no script names one).
using Member = std::variant<bool GameManager::*, int GameManager::*, float GameManager::*,
                            std::string GameManager::*, engine::Vector3 GameManager::*>;
// clang-format off
const std::pair<const char*, Member> kFields[] = {
    {"arrowPos", &GameManager::arrowPos},
    {"nextLevel", &GameManager::nextLevel},
    {"parkCounter", &GameManager::parkCounter},
    {"rockCounter", &GameManager::rockCounter},
    {"showtag", &GameManager::showtag},
    {"firsttimetag", &GameManager::firsttimetag},
    {"stopRePos", &GameManager::stopRePos},
    {"liftslabs", &GameManager::liftslabs},
    {"onceTime", &GameManager::onceTime},
    {"countSlabs", &GameManager::countSlabs},
    {"objName", &GameManager::objName},
    {"rotArrows", &GameManager::rotArrows},
    {"first", &GameManager::first},
    {"ShowButtons", &GameManager::ShowButtons},
    {"firstArrow", &GameManager::firstArrow},
    {"secArrow", &GameManager::secArrow},
    {"countCont", &GameManager::countCont},
    {"eighthlevelCounter", &GameManager::eighthlevelCounter},
    {"eighthlevelCounter1", &GameManager::eighthlevelCounter1},
    {"eighthlevelCounter2", &GameManager::eighthlevelCounter2},
    {"countContainers", &GameManager::countContainers},
    {"showCraneControls", &GameManager::showCraneControls},
    {"FadeProcess", &GameManager::FadeProcess},
    {"firstCarKin", &GameManager::firstCarKin},
    {"secCarKin", &GameManager::secCarKin},
    {"drillBtnbool", &GameManager::drillBtnbool},
    {"drillBarCount", &GameManager::drillBarCount},
    {"drillCounter", &GameManager::drillCounter},
    {"darar", &GameManager::darar},
    {"b_ExitDialogEnable", &GameManager::b_ExitDialogEnable},
    {"countChors", &GameManager::countChors},
    {"carNum", &GameManager::carNum},
    {"playerNumber", &GameManager::playerNumber},
    {"healthValue", &GameManager::healthValue},
    {"levelTargets", &GameManager::levelTargets},
    {"achiveAllTargets", &GameManager::achiveAllTargets},
    {"firsttime", &GameManager::firsttime},
    {"respawnPos", &GameManager::respawnPos},
    {"enemyLapCounter", &GameManager::enemyLapCounter},
    {"totalGameLaps", &GameManager::totalGameLaps},
    {"poniHealth", &GameManager::poniHealth},
    {"coins", &GameManager::coins},
    {"playerRank", &GameManager::playerRank},
    {"stopRotation", &GameManager::stopRotation},
    {"enemiesCount", &GameManager::enemiesCount},
    {"gymIn", &GameManager::gymIn},
    {"classRoomIn", &GameManager::classRoomIn},
    {"libraryIn", &GameManager::libraryIn},
    {"corriderIn", &GameManager::corriderIn},
    {"OutDoor", &GameManager::OutDoor},
    {"nextActive", &GameManager::nextActive},
    {"changeDir", &GameManager::changeDir},
    {"changeMode", &GameManager::changeMode},
    {"changeMode1", &GameManager::changeMode1},
    {"firstTime", &GameManager::firstTime},
    {"changeCameraState", &GameManager::changeCameraState},
    {"modeNum", &GameManager::modeNum},
    {"startWaterThrowing", &GameManager::startWaterThrowing},
    {"showLevelComplete", &GameManager::showLevelComplete},
    {"targetedAreas", &GameManager::targetedAreas},
    {"doorOpenBool", &GameManager::doorOpenBool},
    {"doorOpenBool1", &GameManager::doorOpenBool1},
    {"doorOpenBool2", &GameManager::doorOpenBool2},
    {"doorOpenBool3", &GameManager::doorOpenBool3},
    {"doorName", &GameManager::doorName},
    {"countRates", &GameManager::countRates},
    {"LevelCompleteAd", &GameManager::LevelCompleteAd},
    {"boolyesno", &GameManager::boolyesno},
    {"link", &GameManager::link},
    {"IsServerAdShowed", &GameManager::IsServerAdShowed},
};
// clang-format on

const Member* member(std::string_view name) {
    for (const auto& [n, m] : kFields)
        if (name == n) return &m;
    return nullptr;
}

template <class F>
engine::FieldKind kindOf(F GameManager::*) {
    if constexpr (std::is_same_v<F, bool>) return engine::FieldKind::Bool;
    if constexpr (std::is_same_v<F, int>) return engine::FieldKind::Int;
    if constexpr (std::is_same_v<F, float>) return engine::FieldKind::Float;
    if constexpr (std::is_same_v<F, std::string>) return engine::FieldKind::String;
    return engine::FieldKind::Vector;
}

std::vector<engine::FieldInfo> gameFields() {
    std::vector<engine::FieldInfo> out;
    for (const auto& [name, m] : kFields) {
        engine::FieldInfo f;
        f.name = name;
        f.kind = std::visit([](auto p) { return kindOf(p); }, m);
        out.push_back(std::move(f));
    }
    return out;
}

std::optional<engine::Value> readGameField(engine::Runtime&, std::string_view name) {
    const Member* m = member(name);
    if (!m) return std::nullopt;
    return std::visit([](auto p) { return engine::Value(GameManager::Instance().*p); }, *m);
}

bool writeGameField(engine::Runtime&, std::string_view name, const engine::Value& value) {
    const Member* m = member(name);
    if (!m) return false;
    return std::visit(
        [&](auto p) {
            auto& field = GameManager::Instance().*p;
            using F = std::decay_t<decltype(field)>;
            if (auto* v = value.as<F>()) return field = *v, true;
            return false;
        },
        *m);
}

engine::Result<CampaignData> readLevels(const std::filesystem::path& folder) {
    auto table = firebell::readLevelTable(folder / "levels.json");
    if (!table) return engine::Failure{table.error()};
    auto shared = std::make_shared<const firebell::LevelTable>(std::move(*table));
    return CampaignData{static_cast<int>(shared->rows.size()), [shared](engine::Runtime& rt) {
                            firebell::installLevelTable(rt, *shared);
                        }};
}

}  // namespace

GameLayer linkedGameLayer() {
    GameLayer layer;
    layer.registerTypes = &firebell::registerGameTypes;
    layer.sharedState = &firebell::gameStateJson;
    layer.gameFields = &gameFields;
    layer.readGameField = &readGameField;
    layer.writeGameField = &writeGameField;
    layer.readCampaign = &readLevels;
    return layer;
}

}  // namespace app
