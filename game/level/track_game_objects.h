#pragma once
// The level controller on "Track": prepares the level chosen in saved progress ("levelCondiotions")
// from the level table, runs its clock and HUD, pauses and resumes, fails the level with the
// time-out or crash panel, and offers the end-of-level buttons, the screen fade that mission
// components use, the door kick and the in-level action buttons.
//
// States: briefing (first frame: clock stopped, audio paused, controls hidden) -> playing
// (`hideMission` 5 s later unless paused, or `mainFunc`) -> paused / failed / won (won is
// collisionDetector's). Later subsystems stop and restart the clock through `starttime` and bring
// the controls back with `ShowControls`.
//
// Rules beyond the plain sequence, each for a fault a player would otherwise meet:
// - Resume after a time-out or a crash does not restart play; it lets the loss finish, so the
//   game-over panel comes instead of the game staying frozen with no panel on screen.
// - Resume cancels the pending freeze of the pause sequence, so a quick resume never freezes.
// - A second failure adds no second panel or advert; a failure with neither `timeOver` nor
//   `crashed` set shows the crash panel, so the player always gets the end-of-level buttons.
// - Hiding the controls cancels a pending `showBtns`, so controls never pop up over a panel.
// - The automatic start does nothing once play has begun (the briefing's button starts it early).
// - The clock never shows a negative time.
// - A stored level number the scene has no elements for (0, 10 after the next button of level
//   9, an edited save) logs one line per missing element and plays with what exists.
// - In a level with fires the health bar shows the fireman (`gamePlayers`[1]) while he is
//   shown: fires burn only him, so a bar on `gamePlayers`[0] would sit full while he burns.
// - A door being opened withdraws its button, so an open door never offers it again; a level
//   lost or won during a kick keeps its panel when the kick ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/level_support.h"
#include "game/level/locked_door.h"

namespace engine {
class ThirdPersonController;
}

namespace firebell {

class collisionDetector;
class scriptVariables;
enum class LevelArea;

class trackGameObjects : public engine::Behaviour {
    FIREBELL_TYPE(trackGameObjects)
  public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    /// Seconds left on the level clock; the level table sets it.
    float Timer = 0;
    float laptime = 0;
    std::string niceTime;
    /// The level clock is running.
    bool starttime = false;
    /// The game is paused.
    bool pause = false;
    /// Set by the replay button.
    bool replay = false;
    /// Play has begun (briefing over).
    bool startgame = false;
    engine::Ref<engine::Text> Score;
    /// One root per level; element n-1 is shown for level n.
    Objects levelB;
    /// The two on-screen control sets; element 0 carries the vehicle throttle.
    Objects Controlls;
    /// In-play buttons that come and go with the controls (also off their canvas); a level
    /// table row shows only those its `buttons` names. Empty leaves the buttons to the canvas.
    Objects actionButtons;
    /// A crew still rides to the stop where it gets out (a fire engine driven in): none of
    /// `actionButtons` shows until then, as they are the crew's; default false.
    bool crewRiding = false;
    /// The crew got out at its stop: the drive pads (`Controlls[0]`) stay away, as the crew walks
    /// from there; default false.
    bool crewOut = false;
    /// The clock ran out (selects the time-out panel).
    bool timeOver = false;
    /// The level was lost by a hazard (selects the crash panel).
    bool crashed = false;
    /// Alpha of the fade-out, 0..1.
    float tranparancy = 0;
    /// Alpha of the fade-in, 1..0.
    float tranparancy1 = 1;
    /// Full-screen fade image (an Image).
    engine::Ref<engine::GameObject> fadeImg;
    /// The clock text.
    engine::Ref<engine::TextMesh> timetxt;
    /// The mini-map object.
    engine::Ref<engine::GameObject> map;
    Objects mapPlayerIcons;
    /// Destination icons on the mini-map.
    Objects mapDesIcons;
    /// The level has been lost; blocks completion.
    bool gameOver = false;
    /// The player vehicle's collider handed to the goal check.
    engine::Ref<engine::Collider> col;
    int targets = 0;
    bool firstTime = false;
    int levelNumber = 0;
    /// School area roots: 0 gym, 1 corridors, 2 classroom, 3 library, 4 outdoors.
    Objects environment;
    int levelTargets = 0;
    bool once = false;
    bool showStory = false;
    /// The level-completion component, found on the first frame.
    engine::Ref<collisionDetector> levelWinScript;
    /// 0 = the player character, 1 = the second playable character (the fireman).
    Objects gamePlayers;
    engine::Ref<engine::GameObject> missionTxt;
    /// The main camera object.
    engine::Ref<engine::GameObject> mainCam;
    /// The player rides a bicycle: the drive controls show with the level's own.
    bool cycleController = false;
    /// The scene registry, found on the first frame.
    engine::Ref<scriptVariables> myVars;
    /// Fires to put out in this level; the level table sets it.
    int firePalces = 0;
    /// Name of the player's spawn marker.
    std::string playerPos = "playerPos";
    /// Name of the fireman's spawn marker.
    std::string fireExtinguisherPos = "fireExtinguisherPos";
    /// The first lockable door in the scene, found on the first frame.
    engine::Ref<LockedDoor> doorScript;
    /// In-level rating question popup.
    engine::Ref<engine::GameObject> rateUsPopup;
    engine::Ref<engine::Canvas> adCanvas;
    /// Shown while the rating prompt is on screen.
    engine::Ref<engine::GameObject> Coll;

    /// The controller of the loaded level scene (null when none is loaded).
    static trackGameObjects* instance;
    /// Saved-progress key of the level being played: "levelCondiotions".
    static const std::string currentLevel;

    /// The game keeps no coin balance: always 0.
    static int getCoins();
    /// Kept for the character screen; does nothing.
    static void setCoins(int reward);
    /// Kept for the character screen; does nothing.
    static void coinsTransaction(int amount);

    ~trackGameObjects() override;

    void awake() override;
    void start() override;
    void update() override;

    // Play beginning.
    /// Delayed call 5 s after the first frame: play begins unless paused (or already begun).
    void hideMission();
    /// Ends the briefing: HUD in, audio on, clock running, controls shown.
    void mainFunc();

    // Controls.
    /// Switches off the HUD canvas, the health bar, both control sets and the open-door button.
    void hideControls();
    /// Brings the level's controls back 0.4 s later (`showBtns`).
    void ShowControls();
    /// The same as ShowControls, for the vehicle levels.
    void moveCars();
    /// Shows the health bar, the HUD canvas and the control sets of the stored level.
    void showBtns();
    /// Slides the pause button and the clock away.
    void hidePauseAndTimer();

    // Pause.
    void pausetime();
    void resumefunc();
    /// Completion of the pause panel's slide away: the HUD comes back unless the level is lost.
    void moveControlls();
    void moveagain();

    // Failure.
    /// Fails the level (loseLevel): callers set `crashed` first; the clock sets `timeOver`.
    void GameOver();
    /// Slides the time-out or crash panel in, or both (gameOverPanels).
    void showGameOverPanel();
    /// Once a game-over panel is in: freezes the game after an advert request.
    void stopControlls();
    void stopControlls1();

    // End-of-level buttons.
    void nextfunc();
    void replayfunc();
    void menufunc();

    // Exit dialog and rating question.
    void yesfunc();
    void nofunc();
    void rateUs();
    void notYet();

    /// Starts the screen fade (`fade`: out, 1 s covered, back in); callers set `tranparancy` = 0
    /// and `tranparancy1` = 1 first.
    void fadeOut();
    /// The goal check of the completion component with `col`, as a met goal.
    void levelComplete();

    // Door kick (track_game_objects_doors.cpp).
    /// Opens the door the fireman stands at (level 7's door, or "doors10" to "doors12" by
    /// `doorName`) and kicks it: the controls leave, the door body is pushed 1 s later, and the
    /// controls come back 7 s after the press. Any other door name only hides the controls for
    /// those 7 s.
    void openDoor();

    // Action buttons (track_game_objects_actions.cpp).
    /// Toggles the aiming camera of the first character (its aiming flag).
    void changeCamState();
    /// Toggles the always-aim mode of the first character and the aim button's image.
    void ChangeMode();
    /// Toggles the always-aim mode of the second character.
    void ChangeMode1();
    /// Always-aim of the first character off, with the aim button's off image.
    void hideAim();
    /// Always-aim of the second character off.
    void hideAim1();
    /// Opens the hose: the spray shows and its water runs at full power.
    void throwWater();
    /// Closes the hose: the spray hides and its power falls back.
    void stopWater();
    /// The mini-map on `map` follows `target`.
    void setMapTarget(engine::GameObject* target);
    /// Plays the audio source on "schoolBell".
    void ringSchoolBell();
    /// The object `name` gets local position `pos` and world Euler angles `rot` (degrees).
    void moveParkingPointandTruckPos(const std::string& name, const engine::Vector3& pos,
                                     const engine::Vector3& rot);
    /// The object `name` gets local position `pos` and local Euler angles `rot` (degrees).
    void moveParkingArea(const std::string& name, const engine::Vector3& pos,
                         const engine::Vector3& rot);
    // Bound by scenes of earlier versions; they do nothing.
    void activeGun() {}
    void activeStick() {}
    void showPart() {}
    void showCont() {}
    void changePos() {}

    /// The rating prompt came on screen: `Coll` shows and the game runs at normal speed.
    void ratingShown();
    /// The rating prompt was answered: normal speed and `Coll` hidden again.
    void ratingClosed();

    /// Reports a scene fault once per level load.
    void fault(std::string line) { faults_.report(*this, std::move(line)); }

  private:
    engine::Routine freezeAfterPause();
    /// The HUD leaves and the clock stops at once; the panels come 4 s later.
    engine::Routine loseLevel();
    /// The panels slide in over 1 s; each one in freezes the game (stopControlls).
    engine::Routine gameOverPanels();
    /// Ten steps of 0.07 s out, 1 s covered, ten steps of 0.15 s back in.
    engine::Routine fade();
    engine::Routine loadNextLevel();
    engine::Routine kick();
    void setAimButton(bool on);
    engine::ThirdPersonController* character(int index);
    engine::GameObject* namedObject(const std::string& name);
    void applyLevelRow(int level);
    void enterStartArea(LevelArea area);
    /// Every one of `actionButtons` when `names` is unset, else those it names.
    void showChosenButtons(const std::optional<std::vector<std::string>>& names);
    void updateHealthBar();
    /// The character whose health the bar shows: the fireman in a level with fires, else
    /// `gamePlayers`[0].
    engine::ThirdPersonController* barCharacter();
    /// Only the character the player plays walks with the keys: the fireman in a level with
    /// fires while he is there, else `gamePlayers`[0].
    void passKeys();
    /// The element of `gamePlayers` the player plays.
    size_t playedIndex() const;
    void runClock();
    void setFadeAlpha(float alpha);
    void setPuzzlePosition(const engine::Vector3& position);
    void loadScene(int buildIndex);
    bool levelWon() const;

    FaultLog faults_;
    engine::RoutineHandle freeze_{};
};

/// The level controller on the scene object "Track", or null when there is none.
trackGameObjects* findTrack(engine::Runtime& runtime);

}  // namespace firebell
