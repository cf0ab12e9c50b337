/*
 * Builds the game layer and the type registry on first use and keeps both for the life of the
 * process, so later inputs reuse them.
 */
#include "fuzz_support.h"

#include "app/game_layer.h"
#include "app/game_runtime.h"

namespace fuzz {

namespace {

const app::GameLayer& layer() {
    static const app::GameLayer game = app::linkedGameLayer();
    return game;
}

}  // namespace

const engine::Registry& gameRegistry() {
    static const engine::Registry registry = [] {
        engine::Registry r;
        app::registerAllTypes(r, layer());
        return r;
    }();
    return registry;
}

// Null when the layer has no shared-state type.
const std::vector<engine::FieldInfo>* gameFields() {
    return layer().sharedStateType ? &layer().sharedStateType->fields : nullptr;
}

}  // namespace fuzz
