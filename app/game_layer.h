#pragma once
// What the game layer adds to the engine's runtime. app_lib knows no game: the program hands in
// the real layer (linkedGameLayer) and the program's tests small layers of their own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace engine {
class Registry;
class Runtime;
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
    /// The shared game state for `run --dump`; empty dumps null.
    std::function<nlohmann::json()> sharedState;

    // The shared game state by field name, for scripts (`expect game`, `set game`); all three
    // empty when the game has none.
    /// Its fields: name, kind and list flag (get and set are not used; the two below are).
    std::function<std::vector<engine::FieldInfo>()> gameFields;
    /// A field's value now; nothing when there is no such field.
    std::function<std::optional<engine::Value>(engine::Runtime&, std::string_view name)>
        readGameField;
    /// Writes a field with a value of its kind; false when there is no such field or the value
    /// does not fit it.
    std::function<bool(engine::Runtime&, std::string_view name, const engine::Value&)>
        writeGameField;
};

/// The game layer linked into the `firebell` program (app/game_layer.cpp).
GameLayer linkedGameLayer();

}  // namespace app
