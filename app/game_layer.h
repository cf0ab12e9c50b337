#pragma once
// What the game layer adds to the engine's runtime. app_lib knows no game: the program hands in
// the real layer (linkedGameLayer) and the program's tests small layers of their own.
#include <filesystem>
#include <functional>

#include "engine/core/result.h"

namespace engine {
class Behaviour;
class Registry;
class Runtime;
class TypeInfo;
}  // namespace engine

namespace app {

/// What the game reads from a campaign's folder.
struct CampaignData {
    int levels = 0;
    /// Hands the data to a runtime that plays the campaign.
    std::function<void(engine::Runtime&)> install;
};

struct GameLayer {
    /// Adds the game's component types (the game's registerGameTypes); empty adds none.
    std::function<void(engine::Registry&)> registerTypes;
    /// Adds the game's own services and frame hooks, after every engine area is installed.
    std::function<void(engine::Runtime&)> install;
    /// Reads a campaign's own data from its folder (the game's level table, levels.json), or
    /// says what is wrong with it in one line naming the file; empty reads nothing.
    std::function<engine::Result<CampaignData>(const std::filesystem::path&)> readCampaign;
    /// The runtime's shared game state (made on first use), described like a component: its
    /// typeInfo() reads and sets its fields by name, and `run --dump` shows every one of them
    /// under "game". Empty when the layer has none (the dump shows null).
    std::function<engine::Behaviour&(engine::Runtime&)> sharedState;
    /// The description of the shared state's class, so that field names can be checked before
    /// any runtime exists (when a script is read); null when the layer has none.
    const engine::TypeInfo* sharedStateType = nullptr;
};

/// The game layer linked into the `firebell` program (app/game_layer.cpp).
GameLayer linkedGameLayer();

}  // namespace app
