#include "game/frontend/levels_effects.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/frontend/screen.h"
#include "game/level/level_table.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

constexpr int kLevelScene = 3;
constexpr int kModeScene = 1;
constexpr std::string_view kButtonPrefix = "level";

// Where made buttons go in their group: rows of five, centred, the first row at the top.
constexpr int kButtonsPerRow = 5;
constexpr float kButtonStep = 3;
constexpr float kRowStep = 2.5f;
constexpr float kFirstRowY = 0.5f;

// Without a level table there is no level to offer.
constexpr LevelRange kNoLevels{1, 0};

// The level of a button named "levelN", or nothing for another name.
std::optional<int> buttonLevel(std::string_view name) {
    if (!name.starts_with(kButtonPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(kButtonPrefix.size());
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return level;
}

engine::Vector3 buttonPosition(int slot, int count) {
    const int row = slot / kButtonsPerRow;
    const int inRow = std::min(kButtonsPerRow, count - row * kButtonsPerRow);
    const float column = static_cast<float>(slot % kButtonsPerRow) - (inRow - 1) / 2.0f;
    return {column * kButtonStep, kFirstRowY - kRowStep * static_cast<float>(row), 0};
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

    const LevelTable* table = levelTable(rt);
    if (!table) log("LevelsEffects: no level table is installed");
    layOutButtons();
    showPlaces();
    const bool firstMode = GameManager::Instance(runtime()).modeNum == 1;
    const LevelRange group = mode(firstMode ? 0 : 1);
    setElementActive(parent, 0, firstMode, "LevelsEffects: parent", *this, faults_);
    setElementActive(parent, 1, !firstMode, "LevelsEffects: parent", *this, faults_);
    hideLocks(group.first, group.last);
    // A stored choice outside the group (or outside the campaign, as a hand-edited save may
    // hold) has no button here to mark.
    if (group.contains(chosen)) mark(chosen, true);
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

LevelRange LevelsEffects::mode(size_t index) {
    const LevelTable* table = levelTable(runtime());
    return table ? table->modes[index] : kNoLevels;
}

void LevelsEffects::layOutButtons() {
    for (size_t g = 0; g < parent.size() && g < 2; ++g) {
        engine::GameObject* group = parent[g].get();
        if (!group) continue;
        const LevelRange range = mode(g);
        // A button of a level the campaign does not offer in this mode stays out of sight.
        for (const auto& child : group->children())
            if (auto level = buttonLevel(child->name())) child->setActive(range.contains(*level));
        if (!levelButton) continue;
        const int count = range.last - range.first + 1;
        for (int level = range.first; level <= range.last; ++level) {
            const std::string name = std::string(kButtonPrefix) + std::to_string(level);
            if (group->transform().find(name)) continue;
            engine::GameObject& made = runtime().instantiate(*levelButton, &group->transform());
            made.setName(name);
            made.transform().setLocalPosition(buttonPosition(level - range.first, count));
            if (auto* pressable = made.getComponent<engine::Button>())
                pressable->intArgument = level;
            if (engine::Transform* number = made.transform().find("number"))
                if (auto* text = number->gameObject().getComponent<engine::TextMesh>())
                    text->text = std::to_string(level);
        }
    }
}

void LevelsEffects::showPlaces() {
    static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
    for (size_t g = 0; g < parent.size() && g < 2; ++g) {
        const LevelRange range = mode(g);
        for (int level = range.first; level <= range.last; ++level) {
            engine::GameObject* b = button(level);
            engine::Transform* place = b ? b->transform().find("place") : nullptr;
            auto* text = place ? place->gameObject().getComponent<engine::TextMesh>() : nullptr;
            if (!text) continue;
            // Only a race writes these keys; a hand-edited value outside 1..3 shows nothing.
            const int rank = prefs(runtime()).getInt(keys::rankOfLevel(level));
            text->text = rank >= 1 && rank <= 3 ? kPlaces[rank - 1] : "";
        }
    }
}

void LevelsEffects::setTopi() {
    const LevelRange second = mode(1);
    const LevelRange group = levelNumber >= second.first ? second : mode(0);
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
    // Only the campaign's levels exist; a number outside them (a hand-edited save, or the level
    // after the last) would start a level scene with nothing to play.
    if (!mode(0).contains(levelNumber) && !mode(1).contains(levelNumber)) {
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
    const std::string name = std::string(kButtonPrefix) + std::to_string(level);
    // The buttons sit in the two groups, one of which is hidden, so look inside the groups
    // rather than among active objects only; the group of the level's own mode first, since the
    // other may hold a hidden button of that name.
    const size_t own = parent.size() > 1 && mode(1).contains(level) ? 1 : 0;
    for (size_t i = 0; i < parent.size(); ++i) {
        const size_t g = i == 0 ? own : (i == own ? 0 : i);
        if (engine::GameObject* group = parent[g].get())
            if (engine::Transform* t = group->transform().find(name)) return &t->gameObject();
    }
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
    d.field("levelButton", &LevelsEffects::levelButton);
    d.field("levelNumber", &LevelsEffects::levelNumber);
    d.field("goBack", &LevelsEffects::goBack);
    d.op("selectLevel", &LevelsEffects::selectLevel);
    d.op("loadLevel", &LevelsEffects::loadLevel);
    d.op("back", &LevelsEffects::back);
}
FIREBELL_COMPONENT(LevelsEffects)

}  // namespace firebell
