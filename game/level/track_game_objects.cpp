// The controller's set-up, per-frame work (orientation, health bar, clock) and its description.
// The HUD, pause, failure and end-of-level operations are in track_game_objects_play.cpp.
#include "game/level/track_game_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/kits/third_person_controller.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/character_rules.h"
#include "game/level/collision_detector.h"
#include "game/level/level_rating.h"
#include "game/level/level_table.h"
#include "game/level/script_variables.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

constexpr float kBackgroundMusicVolume = 0.3f;
// The wait before `hideMission` is called; the briefing's button can start play sooner.
constexpr float kBriefingSeconds = 5;
/// A health of this much fills the bar.
constexpr float kFullBarHealth = 50;
/// At or below this many seconds the clock has run out...
constexpr float kTimeOverSeconds = 3;
/// ...and at or below this many it fails the level.
constexpr float kClockFailSeconds = 1;

// "{0:00}:{1:00}" of minutes and whole seconds; a clock past zero reads 00:00.
std::string clockText(float secondsLeft) {
    // Clamping first keeps the minutes and seconds below from going negative, which would print a
    // minus sign.
    const float shown = std::max(secondsLeft, 0.0f);
    // Both parts round down: 125.7 s gives 2 minutes and 5 seconds, shown as "02:05". Two digits
    // are a minimum width, so 6000 s reads "100:00".
    const int minutes = static_cast<int>(std::floor(shown / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(shown, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

}  // namespace

// Set in `awake` and cleared by the destructor, so it is null before a controller wakes; code that
// reads it must allow for that.
trackGameObjects* trackGameObjects::instance = nullptr;
const std::string trackGameObjects::currentLevel{keys::levelCondiotions};

int trackGameObjects::getCoins() {
    return 0;
}
void trackGameObjects::setCoins(int) {}
void trackGameObjects::coinsTransaction(int) {}

trackGameObjects::~trackGameObjects() {
    // When another controller has already taken the pointer over, the old one must leave it alone,
    // or the new level would lose its controller.
    if (instance == this) instance = nullptr;
}

// Searches by object name and does not consult `instance`. Null means either no "Track" object or
// one without this component.
trackGameObjects* findTrack(engine::Runtime& runtime) {
    engine::GameObject* track = runtime.find("Track");
    return track ? track->getComponent<trackGameObjects>() : nullptr;
}

// Prepares what depends only on the stored level number: the level's root is shown and the fireman
// is put on his marker. The first character is placed later, in `start`. Puzzle levels skip both
// placements.
void trackGameObjects::awake() {
    instance = this;
    watchCharacters(runtime());
    const int level = storedLevel(runtime());
    setElementActive(levelB, levelIndex(level), true, "trackGameObjects: levelB", *this, faults_);
    if (!levelRules(runtime(), level).puzzle)
        if (auto* fireman =
                element(gamePlayers, 1, "trackGameObjects: gamePlayers", *this, faults_))
            if (!placeAtMarker(runtime(), *fireman, fireExtinguisherPos))
                fault("trackGameObjects: no spawn marker \"" + fireExtinguisherPos + "\"");
}

void trackGameObjects::start() {
    engine::Prefs& saved = prefs(runtime());
    // Only an unset or zero value is raised to 1; any other stored value is kept.
    if (saved.getInt(keys::rateUsPop) == 0) saved.setInt(keys::rateUsPop, 1);

    doorScript = runtime().findObjectOfType<LockedDoor>();

    // The game state outlives a level, so whatever the last one left is reset here. The area flags
    // must be cleared before `applyLevelRow`, which sets them again for a level that begins
    // indoors.
    GameManager& game = GameManager::Instance(runtime());
    game.changeCameraState = false;
    game.firstTime = true;
    game.changeMode = false;
    game.startWaterThrowing = false;
    game.OutDoor = false;
    game.classRoomIn = false;
    game.libraryIn = false;
    game.corriderIn = false;
    game.gymIn = false;
    game.enemiesCount = 0;
    // The catch table counts the catches of this level: a replay starts from none again.
    game.countChors = 0;
    game.stopRotation = false;
    game.firsttime = true;
    game.nextLevel = false;
    // A goal met in an earlier level must not win this one (see collision_detector.h).
    game.achiveAllTargets = false;
    game.restartVehicleMissions();
    // Looked up before the stories and the level row are handled, since both go through `myVars`.
    // Without the registry those switches are skipped and the rest of the set-up still runs.
    myVars = runtime().findObjectOfType<scriptVariables>();
    levelWinScript = runtime().findObjectOfType<collisionDetector>();
    if (!myVars) fault("trackGameObjects: no scriptVariables in the scene");
    if (!levelWinScript) fault("trackGameObjects: no collisionDetector in the scene");
    cycleController = false;
    showStory = false;
    once = false;
    levelTargets = 0;

    runtime().device().sleepTimeout = 0;
    runtime().device().sleepTimeout = engine::SleepTimeout::NeverSleep;

    startgame = false;
    if (timetxt)
        timetxt->text = "00:00";
    else
        fault("trackGameObjects: timetxt is not set");
    gameOver = false;
    replay = false;

    // Sound stays paused through the briefing; `mainFunc` turns it back on.
    engine::Audio::of(runtime()).pause = true;

    // Read again from saved progress, as `awake` keeps no copy of the number.
    const int level = storedLevel(runtime());
    if (myVars)
        setElementActive(myVars->stories, levelIndex(level), true, "scriptVariables: stories",
                         *this, faults_);
    if (!levelRules(runtime(), level).puzzle)
        if (auto* player = element(gamePlayers, 0, "trackGameObjects: gamePlayers", *this, faults_))
            if (!placeAtMarker(runtime(), *player, playerPos))
                fault("trackGameObjects: no spawn marker \"" + playerPos + "\"");

    invoke("hideMission", kBriefingSeconds);

    if (auto* music = runtime().find("bgSound");
        music && music->getComponent<engine::AudioSource>())
        music->getComponent<engine::AudioSource>()->setVolume(kBackgroundMusicVolume);
    else
        fault("trackGameObjects: no \"bgSound\" audio source");

    hideControls();
    game.firstArrow = false;
    // With this false `runClock` returns at once, so the level's time is not used up during the
    // briefing.
    starttime = false;
    pause = false;

    // Has to follow the resets above: the row may set the area flags that were just cleared.
    applyLevelRow(level);

    hookRatingClose(runtime());
    ratingCountCustomEvent(runtime());
    adsHideBanner(runtime());
}

// Applies one row of the level table: clock, fires, object switches, parking counter and start
// area. If the table or the row is missing, it reports a fault and leaves all of these as they
// were.
void trackGameObjects::applyLevelRow(int level) {
    if (!levelTable(runtime())) {
        fault("trackGameObjects: no level table is installed");
        return;
    }
    const LevelRow* row = levelRow(runtime(), level);
    if (!row) {
        fault("trackGameObjects: level " + std::to_string(level) + " is not in the level table");
        return;
    }
    if (!row->debugLine.empty()) log(row->debugLine);
    Timer = row->timer;
    // Optional in the row: when it is unset, the count already on the component stays, and that
    // count decides whether the fireman can be the one played.
    if (row->firePalces) firePalces = *row->firePalces;
    // Switches run in table order, so if two name the same element, the later one wins.
    for (const LevelSwitch& s : row->switches) {
        switch (s.list) {
            case LevelList::levelTracks:
                if (myVars)
                    setElementActive(myVars->levelTracks, s.index, s.on,
                                     "scriptVariables: levelTracks", *this, faults_);
                break;
            case LevelList::dummyObjects:
                if (myVars)
                    setElementActive(myVars->dummyObjects, s.index, s.on,
                                     "scriptVariables: dummyObjects", *this, faults_);
                break;
            case LevelList::gamePlayers:
                setElementActive(gamePlayers, s.index, s.on, "trackGameObjects: gamePlayers", *this,
                                 faults_);
                break;
            // There is a single main camera, so the switch's index is not used here.
            case LevelList::registryMainCam:
                if (myVars)
                    setObjectActive(myVars->mainCam, s.on, "scriptVariables: mainCam", *this,
                                    faults_);
                break;
        }
    }
    if (row->resetParkCounter) GameManager::Instance(runtime()).parkCounter = 0;
    if (row->startArea) enterStartArea(*row->startArea);
}

// Sets the area flags and shows one area root. The enum value doubles as the index into
// `environment`, so the order of the enum and of the scene's list must agree.
void trackGameObjects::enterStartArea(LevelArea area) {
    // The flags are what the exit doors test: a level begun indoors with them false would only
    // flash its way out.
    GameManager& game = GameManager::Instance(runtime());
    game.gymIn = area == LevelArea::gym;
    game.classRoomIn = area == LevelArea::classRoom;
    game.libraryIn = area == LevelArea::library;
    // The classroom and the library also count as being in the corridors: a start in the library
    // sets `libraryIn` and `corriderIn`, while one in the gym sets `gymIn` alone.
    game.corriderIn =
        area == LevelArea::corridors || area == LevelArea::classRoom || area == LevelArea::library;
    // Only the area the player is in is shown.
    for (int i = 0; i < static_cast<int>(environment.size()); ++i)
        if (i != static_cast<int>(area) && environment[i]) environment[i]->setActive(false);
    // Done through the helper, not in the loop, so that a missing root for the start area is
    // reported; empty entries for other areas are skipped silently.
    setElementActive(environment, static_cast<int>(area), true, "trackGameObjects: environment",
                     *this, faults_);
}

void trackGameObjects::update() {
    // Set again every frame, so a change made elsewhere lasts until the next update at most.
    runtime().device().orientation = engine::ScreenOrientation::LandscapeLeft;
    passKeys();
    updateHealthBar();
    runClock();
}

// Returns 0 even when `gamePlayers` is empty, so callers must check the list before using that
// index. A result of 1 guarantees that element 1 exists and is active. With 3 fires and the
// fireman hidden the result is 0.
size_t trackGameObjects::playedIndex() const {
    // Fires burn only the fireman, and only while he is shown: in a level with fires he is the
    // one played whenever he is there.
    return firePalces > 0 && gamePlayers.size() > 1 && gamePlayers[1] &&
                   gamePlayers[1]->activeInHierarchy()
               ? 1
               : 0;
}

// Rewrites the flag on every character each frame, so keys move over as soon as the fireman
// appears or leaves. Entries without a third-person controller, such as a mount, are passed over.
void trackGameObjects::passKeys() {
    const size_t played = playedIndex();
    for (size_t i = 0; i < gamePlayers.size(); ++i)
        if (gamePlayers[i])
            if (auto* c = gamePlayers[i]->getComponent<engine::ThirdPersonController>())
                c->takesKeys = i == played;
}

void trackGameObjects::updateHealthBar() {
    // A hidden bar is a normal state, for instance while the controls are away, so it returns
    // without a fault.
    if (!myVars || !myVars->healthBar || !myVars->healthBar->activeInHierarchy()) return;
    engine::Transform& bar = myVars->healthBar->transform();
    auto* clipped = bar.childCount() > 0
                        ? bar.child(0)->gameObject().getComponent<engine::ClippedSprite>()
                        : nullptr;
    if (!clipped) {
        fault("scriptVariables: healthBar has no clipped sprite on its first child");
        return;
    }
    // The clip width is the share of a full bar: health 25 gives 25 / 50 = 0.5, half the bar. When
    // `barCharacter` returns null the clip is left untouched, as the mount's handler draws it.
    if (engine::ThirdPersonController* shown = barCharacter())
        clipped->setClipRect({0, 0, shown->currentHealth / kFullBarHealth, 1});
}

// Picks whose health is drawn, and returns null when this class must not draw at all. A fireman
// without a third-person controller falls through to the first character.
engine::ThirdPersonController* trackGameObjects::barCharacter() {
    // A bar that kept showing the other character would sit full while the fireman burns.
    if (playedIndex() == 1)
        if (auto* fireman = gamePlayers[1]->getComponent<engine::ThirdPersonController>())
            return fireman;
    // A ridden mount is no character: its own handler keeps its health and shows it on the bar.
    if (const engine::GameObject* player = gamePlayers.empty() ? nullptr : gamePlayers[0].get())
        if (!player->getComponent<engine::ThirdPersonController>() &&
            player->getComponent<engine::VehicleController>())
            return nullptr;
    return character(0);
}

// Counts the level time down and fails the level when it runs out. `starttime` is the only switch,
// so code that stops play must clear it to hold the time.
void trackGameObjects::runClock() {
    if (!starttime) return;
    Timer -= runtime().time().deltaTime;
    if (timetxt) timetxt->text = clockText(Timer);
    // Comes before the failure itself: at 2.5 s left `timeOver` is already true while play goes
    // on, and the level is lost only at 1 s.
    if (Timer <= kTimeOverSeconds) timeOver = true;
    // A level already lost to a hazard is not failed a second time by the clock.
    if (Timer <= kClockFailSeconds && !crashed) {
        timeOver = true;
        GameOver();
    }
}

void trackGameObjects::describe(engine::Describe<trackGameObjects>& d) {
    using T = trackGameObjects;
    // Replaced by the row's time in `applyLevelRow`, so a value set in the scene lasts only if no
    // row is found.
    d.field("Timer", &T::Timer);
    d.field("laptime", &T::laptime);
    d.field("niceTime", &T::niceTime);
    d.field("starttime", &T::starttime);
    d.field("pause", &T::pause);
    d.field("replay", &T::replay);
    d.field("startgame", &T::startgame);
    d.field("Score", &T::Score);
    d.field("levelB", &T::levelB);
    d.field("Controlls", &T::Controlls);
    d.field("actionButtons", &T::actionButtons);
    d.field("timeOver", &T::timeOver);
    d.field("crashed", &T::crashed);
    d.field("crewRiding", &T::crewRiding);
    d.field("crewOut", &T::crewOut);
    d.field("tranparancy", &T::tranparancy);
    d.field("tranparancy1", &T::tranparancy1);
    d.field("fadeImg", &T::fadeImg);
    d.field("timetxt", &T::timetxt);
    d.field("map", &T::map);
    d.field("mapPlayerIcons", &T::mapPlayerIcons);
    d.field("mapDesIcons", &T::mapDesIcons);
    d.field("gameOver", &T::gameOver);
    d.field("col", &T::col);
    d.field("targets", &T::targets);
    d.field("firstTime", &T::firstTime);
    d.field("levelNumber", &T::levelNumber);
    d.field("environment", &T::environment);
    d.field("levelTargets", &T::levelTargets);
    d.field("once", &T::once);
    d.field("showStory", &T::showStory);
    // `start` overwrites this with its own lookup, as it does `myVars` and `doorScript`; a
    // reference set earlier does not survive it.
    d.field("levelWinScript", &T::levelWinScript);
    d.field("gamePlayers", &T::gamePlayers);
    d.field("missionTxt", &T::missionTxt);
    d.field("mainCam", &T::mainCam);
    d.field("cycleController", &T::cycleController);
    d.field("myVars", &T::myVars);
    d.field("firePalces", &T::firePalces);
    // Read in `start`, whereas `fireExtinguisherPos` is read already in `awake`; a changed marker
    // name has to be in place by then.
    d.field("playerPos", &T::playerPos);
    d.field("fireExtinguisherPos", &T::fireExtinguisherPos);
    d.field("doorScript", &T::doorScript);
    d.field("rateUsPopup", &T::rateUsPopup);
    d.field("adCanvas", &T::adCanvas);
    d.field("Coll", &T::Coll);

    // This name is also the text passed to `invoke` in `start`; keep the two strings the same when
    // renaming.
    d.op("hideMission", &T::hideMission);
    d.op("mainFunc", &T::mainFunc);
    d.op("hideControls", &T::hideControls);
    d.op("ShowControls", &T::ShowControls);
    d.op("moveCars", &T::moveCars);
    d.op("showBtns", &T::showBtns);
    d.op("hidePauseAndTimer", &T::hidePauseAndTimer);
    d.op("pausetime", &T::pausetime);
    d.op("resumefunc", &T::resumefunc);
    d.op("moveControlls", &T::moveControlls);
    d.op("moveagain", &T::moveagain);
    d.op("GameOver", &T::GameOver);
    d.op("showGameOverPanel", &T::showGameOverPanel);
    d.op("stopControlls", &T::stopControlls);
    d.op("stopControlls1", &T::stopControlls1);
    d.op("nextfunc", &T::nextfunc);
    d.op("replayfunc", &T::replayfunc);
    d.op("menufunc", &T::menufunc);
    d.op("yesfunc", &T::yesfunc);
    d.op("nofunc", &T::nofunc);
    d.op("rateUs", &T::rateUs);
    d.op("notYet", &T::notYet);
    d.op("fadeOut", &T::fadeOut);
    d.op("levelComplete", &T::levelComplete);
    d.op("openDoor", &T::openDoor);
    d.op("changeCamState", &T::changeCamState);
    d.op("ChangeMode", &T::ChangeMode);
    d.op("ChangeMode1", &T::ChangeMode1);
    d.op("hideAim", &T::hideAim);
    d.op("hideAim1", &T::hideAim1);
    d.op("throwWater", &T::throwWater);
    d.op("stopWater", &T::stopWater);
    d.op("setMapTarget", &T::setMapTarget);
    d.op("ringSchoolBell", &T::ringSchoolBell);
    // This and the four names that follow lead to empty methods, kept so that older scenes can
    // still bind them.
    d.op("activeGun", &T::activeGun);
    d.op("activeStick", &T::activeStick);
    d.op("showPart", &T::showPart);
    d.op("showCont", &T::showCont);
    d.op("changePos", &T::changePos);
}
FIREBELL_COMPONENT(trackGameObjects)

}  // namespace firebell
