#include "game/frontend/levels_effects.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_renderer.h"
#include "game/frontend/screen.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

constexpr int kLevelScene = 3;
constexpr int kModeScene = 1;

struct Group {
    int first;
    int last;
};
constexpr Group kFirstMode{1, 5};
constexpr Group kSecondMode{6, 9};

bool inGroup(int level, Group g) {
    return level >= g.first && level <= g.last;
}

}  // namespace

void LevelsEffects::start() {
    engine::Runtime& rt = runtime();
    adsShowBanner(rt);
    goBack = false;
    screen::resumeAudio(rt);
    screen::menuMusicFull(*this, faults_);
    showLoadingBar = false;

    engine::Prefs& saved = prefs(rt);
    if (saved.getInt(keys::levelCondiotions) == 0) saved.setInt(keys::levelCondiotions, 1);
    if (saved.getInt(keys::Level) == 0) saved.setInt(keys::Level, 1);
    const int chosen = saved.getInt(keys::levelCondiotions);
    log(std::to_string(chosen));

    const bool firstMode = GameManager::Instance(runtime()).modeNum == 1;
    const Group group = firstMode ? kFirstMode : kSecondMode;
    setElementActive(parent, 0, firstMode, "LevelsEffects: parent", *this, faults_);
    setElementActive(parent, 1, !firstMode, "LevelsEffects: parent", *this, faults_);
    hideLocks(group.first, group.last);
    // A stored choice outside the group (or outside 1..9, as a hand-edited save may hold) has
    // no button here to mark.
    if (inGroup(chosen, group)) mark(chosen, true);
    levelNumber = chosen;
}

void LevelsEffects::update() {
    screen::forceLandscape(runtime());
    if (!showLoadingBar) return;
    if (load && load->failed()) {
        // The level scene did not load (the manager has logged why): let the player choose
        // again rather than leave a full bar over a screen that no longer answers.
        load.reset();
        showLoadingBar = false;
        goBack = false;
        showLoading(false);
        return;
    }
    const float fraction = load && load->isDone() ? 1.0f : load ? load->progress() : 0.0f;
    engine::GameObject* barObject = bar.get();
    auto* clipped = barObject ? barObject->getComponent<engine::ClippedSprite>() : nullptr;
    if (clipped) clipped->setClipRect({0, 0, fraction, 1});
}

void LevelsEffects::hideLocks(int startFrom, int End) {
    // "Level" is read again at every step: it is the player's saved progress, never cached.
    for (int i = startFrom; i <= End && i <= prefs(runtime()).getInt(keys::Level); ++i) {
        engine::GameObject* b = button(i);
        if (!b) continue;
        screen::show(child(*b, 0), false);
        if (auto* pressable = b->getComponent<engine::Button>())
            pressable->setEnabled(true);
        else
            log("LevelsEffects: \"" + b->name() + "\" has no button");
    }
}

void LevelsEffects::selectLevel(int levelNum) {
    levelNumber = levelNum;
    setTopi();
}

void LevelsEffects::setTopi() {
    const Group group = levelNumber > 5 ? kSecondMode : kFirstMode;
    for (int i = group.first; i <= group.last; ++i)
        mark(i, i == levelNumber);
}

void LevelsEffects::mark(int level, bool on) {
    engine::GameObject* b = button(level);
    if (!b) return;
    screen::show(child(*b, 2), on);
    const float s = on ? 1.0f : 0.8f;
    b->transform().setLocalScale({s, s, s});
}

void LevelsEffects::loadLevel() {
    engine::Prefs& saved = prefs(runtime());
    if (levelNumber > saved.getInt(keys::Level)) return;
    // Only the nine levels exist; a number outside them (a hand-edited save, or the level after
    // the last) would start a level scene with nothing to play.
    if (!inGroup(levelNumber, kFirstMode) && !inGroup(levelNumber, kSecondMode)) {
        log("LevelsEffects: there is no level " + std::to_string(levelNumber) + " to load");
        return;
    }
    auto* scenes = runtime().service<engine::SceneManager>();
    if (!scenes) {
        log("LevelsEffects: no scene manager to load the level with");
        return;
    }
    saved.setInt(keys::levelCondiotions, levelNumber);
    goBack = true;
    showLoading(true);
    showLoadingBar = true;
    adsShowInterstitial(runtime());
    load = scenes->loadSceneAsync(kLevelScene);
}

void LevelsEffects::back() {
    if (!goBack) screen::loadScene(*this, kModeScene);
}

void LevelsEffects::showLoading(bool on) {
    setObjectActive(loadingMenu, on, "LevelsEffects: loadingMenu", *this, faults_);
    const float s = on ? 0.0f : 1.0f;
    for (const char* name : {"okBtn", "backBtn"})
        if (auto* b = findObject(*this, name, faults_)) b->transform().setLocalScale({s, s, s});
}

engine::GameObject* LevelsEffects::button(int level) {
    const std::string name = "level" + std::to_string(level);
    // The buttons sit in the two groups, one of which is hidden, so look inside the groups
    // rather than among active objects only.
    for (const auto& group : parent)
        if (engine::GameObject* g = group.get())
            if (engine::Transform* t = g->transform().find(name)) return &t->gameObject();
    return findObject(*this, name, faults_);
}

engine::GameObject* LevelsEffects::child(engine::GameObject& levelButton, size_t index) {
    if (index >= levelButton.children().size()) {
        log("LevelsEffects: \"" + levelButton.name() + "\" has no child " + std::to_string(index));
        return nullptr;
    }
    return levelButton.children()[index].get();
}

void LevelsEffects::describe(engine::Describe<LevelsEffects>& d) {
    d.field("loadingMenu", &LevelsEffects::loadingMenu);
    d.field("showLoadingBar", &LevelsEffects::showLoadingBar);
    d.field("bar", &LevelsEffects::bar);
    d.field("parent", &LevelsEffects::parent);
    d.field("levelNumber", &LevelsEffects::levelNumber);
    d.field("goBack", &LevelsEffects::goBack);
    d.op("selectLevel", &LevelsEffects::selectLevel);
    d.op("loadLevel", &LevelsEffects::loadLevel);
    d.op("back", &LevelsEffects::back);
}
FIREBELL_COMPONENT(LevelsEffects)

}  // namespace firebell
