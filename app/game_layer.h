#pragma once
// What the game layer adds to the engine's runtime. app_lib knows no game: the program hands in
// the real layer (linkedGameLayer) and the program's tests small layers of their own.
#include <functional>

#include <nlohmann/json.hpp>

namespace engine {
class Registry;
class Runtime;
}  // namespace engine

namespace app {

struct GameLayer {
    /// Adds the game's component types (the game's registerGameTypes); empty adds none.
    std::function<void(engine::Registry&)> registerTypes;
    /// Adds the game's own services and frame hooks, after every engine area is installed.
    std::function<void(engine::Runtime&)> install;
    /// The shared game state for `run --dump`; empty dumps null.
    std::function<nlohmann::json()> sharedState;
};

/// The game layer linked into the `firebell` program (app/game_layer.cpp).
GameLayer linkedGameLayer();

}  // namespace app
