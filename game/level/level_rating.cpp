#include "game/level/level_rating.h"

#include <memory>

#include "engine/kits/rating_prompt.h"
#include "game/level/track_game_objects.h"
#include "game/services/services.h"

namespace firebell {

namespace {

// Which prompt already has the handler. A new prompt (the kits installed again) gets its own.
struct RatingHook : engine::Service {
    const engine::RatingPrompt* hooked = nullptr;
};

}  // namespace

void askForRating(engine::Runtime& runtime, trackGameObjects* controller) {
    if (ratingShowIfDue(runtime) && controller) controller->ratingShown();
}

void hookRatingClose(engine::Runtime& runtime) {
    auto* prompt = runtime.service<engine::RatingPrompt>();
    if (!prompt) return;
    auto* hook = runtime.service<RatingHook>();
    if (!hook) hook = &runtime.provide(std::make_unique<RatingHook>());
    if (hook->hooked == prompt) return;
    hook->hooked = prompt;
    // The prompt belongs to the runtime, so the runtime outlives the handler.
    prompt->addCloseHandler([&runtime](engine::RatingAnswer) {
        if (auto* controller = runtime.findObjectOfType<trackGameObjects>())
            controller->ratingClosed();
    });
}

}  // namespace firebell
