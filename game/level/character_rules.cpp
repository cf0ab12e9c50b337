/*
 * Attaches death rules to character controllers by walking the object trees of the running and the
 * kept scene. A service held by the runtime remembers which controllers were handled, so repeated
 * calls only reach newcomers. The kits later call the attached rules, which act once health is at
 * or below zero and pass a loss on to the level controller.
 */
#include "game/level/character_rules.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/saturating.h"
#include "engine/kits/ai_character_controller.h"
#include "engine/kits/mini_map.h"
#include "engine/kits/third_person_controller.h"
#include "game/level/level_support.h"
#include "game/level/level_table.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {

// Remembers the characters that have the rules, so a second call adds none twice.
class WatchedCharacters : public engine::Service {
  public:
    // Drops references whose character no longer exists, so the list does not grow with every
    // batch of copies.
    void forgetGone() {
        std::erase_if(watched_,
                      [](const engine::Ref<engine::CharacterController>& r) { return !r; });
    }
    // Returns false for a character already listed, which tells watchTree to leave it alone.
    bool add(engine::CharacterController& character) {
        if (std::ranges::any_of(watched_, [&](const auto& r) { return r.get() == &character; }))
            return false;
        watched_.emplace_back(&character);
        return true;
    }

  private:
    std::vector<engine::Ref<engine::CharacterController>> watched_;
};

// Fails the level as a hazard does: crashed first, then the failure.
void loseLevel(engine::Behaviour& who) {
    trackGameObjects* track = findTrack(who.runtime());
    if (!track) {
        who.log("no trackGameObjects on \"Track\"");
        return;
    }
    track->crashed = true;
    track->GameOver();
}

void playerRule(engine::ThirdPersonController& player) {
    // The isDead test makes the rule act once per death, although health stays at zero on later
    // checks.
    if (player.currentHealth > 0 || player.isDead) return;
    player.die();
    player.log("playerDead");
    loseLevel(player);
}

void aiRule(engine::AICharacterController& ai) {
    if (ai.currentHealth > 0 || ai.isDead) return;
    engine::GameObject& body = ai.gameObject();
    // Only these two tags have an effect on the level; any other character at zero health goes
    // straight to die(). The isDead test above keeps one enemy from being counted twice.
    if (body.compareTag("Enemy")) {
        ai.log("enemy died");
        engine::countUp(GameManager::Instance(ai.runtime()).enemiesCount);
        if (engine::MapIcon* icon = engine::MapIcon::findIn(body)) icon->remove();
    } else if (body.compareTag("CompanionAI") && playedLevelRules(ai.runtime()).companionLoses) {
        loseLevel(ai);
        ai.log("friend died");
    }
    ai.die();
}

void watchTree(engine::GameObject& root, WatchedCharacters& watched) {
    for (auto* character : root.getComponentsInChildren<engine::CharacterController>(true)) {
        if (!watched.add(*character)) continue;
        // The player and AI types have different hooks. A controller of neither type is remembered
        // but gets no rule.
        if (auto* player = dynamic_cast<engine::ThirdPersonController*>(character))
            player->addHealthCheck(&playerRule);
        else if (auto* ai = dynamic_cast<engine::AICharacterController*>(character))
            ai->addRecoveryRule(&aiRule);
    }
}

}  // namespace

void watchCharacters(engine::Runtime& runtime) {
    auto* watched = runtime.service<WatchedCharacters>();
    if (!watched) watched = &runtime.provide(std::make_unique<WatchedCharacters>());
    // Cleared before the walk, so that add() compares against living characters only.
    watched->forgetGone();
    for (engine::Scene* scene : {&runtime.scene(), &runtime.keptScene()})
        for (const auto& root : scene->roots())
            watchTree(*root, *watched);
}

}  // namespace firebell
