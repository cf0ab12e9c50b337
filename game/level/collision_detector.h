#pragma once
// Winning a level: one per level scene, usually on the parking goal "PakingPoint". It stops the
// clock, slides the HUD away, brings in "LevelComplete" (the campaign's levels before its last)
// or "Congrats" (its last level, and any other stored number), asks for a rating and an advert,
// and raises the highest unlocked level ("Level") when the level just won equals it.
//
// Two ways in:
// - showLevelCompleted(): the normal win (finish zones, pickups, the last fire, the race, the
//   puzzle); "Level" goes up to the campaign's last level at most (9 on the campus).
// - checkGoalEntry(other): the goal check of the truck, crane and chase levels; "Level" goes up
//   to the level table's goalUnlocksUpTo (20 on the campus). It wins only for the vehicle collider
//   "Colliders" and only when the caller met its goal: a caller sets GameManager::achiveAllTargets
//   = true right before the call (or uses goalReached). The check takes the flag back at once,
//   whatever the outcome, and the level start clears it too, so a met goal never carries into
//   another call or another level; a body merely driving into the goal's trigger volume does not
//   win, unless a vehicle mission has opened the goal (GameManager::parkingGoalOpen, after its
//   last stop or load): then the vehicle collider driving in meets it.
//
// The win and its panel play as sequences of this component: like every sequence they end if its
// object is switched off, so the goal object stays on while its level can still be won.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class scriptVariables;
class trackGameObjects;

class collisionDetector : public engine::Behaviour {
    FIREBELL_TYPE(collisionDetector)
  public:
    /// The goal check shows the panel while true (true from the first frame on).
    bool once = false;
    bool oneTime = false;
    int nextlevel = 0;
    /// The level has been won; failures are ignored from then on.
    bool gameWin = false;
    /// The "Track" object carrying the level controller.
    engine::Ref<engine::GameObject> track;
    engine::Ref<engine::GameObject> drivingCam;
    engine::Ref<engine::GameObject> PumpAnim;
    /// The scene registry, found on the first frame.
    engine::Ref<scriptVariables> myVars;
    engine::Vector3 pPos{0, 0, 0};
    engine::Vector3 pRot{0, 0, 0};

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// The normal win (normalWin).
    void showLevelCompleted();
    /// Brings the panel in, as the normal win does 1 s after it.
    void winAnim();
    /// Brings the completion panel in and asks for a rating (completionPanel).
    void LevelCompBox();
    /// Once the panel is in: audio paused, controls hidden, an advert asked for.
    void hideLevelCompBox();
    /// The goal check; `other` may be null (a scene without the vehicle collider).
    void checkGoalEntry(engine::Collider* other);
    /// A caller's goal is met: the goal check with the flag set.
    void goalReached(engine::Collider* other);

  private:
    /// The clock stops and the HUD leaves at once, the panel follows 1 s later.
    engine::Routine normalWin();
    /// The panel slides in over 1 s with a rating request; hideLevelCompBox once it is in.
    engine::Routine completionPanel();
    trackGameObjects* controller();
    void goalCheck(engine::GameObject* other);
    void checkGoalEntryOp(engine::GameObject* other);

    FaultLog faults_;
};

}  // namespace firebell
