/*
 * Glides one tile to its target and settles its state on arrival. A click or a shuffle step asks
 * the parent display for a target, and the answer starts the glide; the display launches the gap's
 * tile in the same way. The home test and the hiding of the gap happen when a glide ends, not when
 * the move is made.
 */
#include "game/missions/school/st_puzzle_tile.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "game/missions/school/st_puzzle_display.h"

namespace firebell {

namespace {
// Share of the way left that a tile covers per second of game time.
constexpr float kGlideRate = 10;
// Closer than this counts as there.
constexpr float kArrived = 0.00001f;
}  // namespace

void ST_PuzzleTile::awake() {
    // Aims the tile at the spot it already holds, so it stays put until it is given another
    // target.
    LaunchPositionCoroutine(transform().localPosition());
}

void ST_PuzzleTile::onMouseDown() {
    ExecuteAdditionalMove();
}

void ST_PuzzleTile::LaunchPositionCoroutine(const engine::Vector3& newPosition) {
    TargetPosition = newPosition;
    startRoutine(updatePosition());
}

void ST_PuzzleTile::ExecuteAdditionalMove() {
    engine::Transform* parent = transform().parent();
    // Only the direct parent is examined, which is where makeTile() attaches each copy.
    ST_PuzzleDisplay* display =
        parent ? parent->gameObject().getComponent<ST_PuzzleDisplay>() : nullptr;
    if (!display) {
        faults_.report(*this,
                       "ST_PuzzleTile: \"" + gameObject().name() + "\" is not on a puzzle display");
        return;
    }
    LaunchPositionCoroutine(display->GetTargetLocation(*this));
}

engine::Routine ST_PuzzleTile::updatePosition() {
    // Several updates may run at once; each reads the target afresh, so all go the same way.
    while (engine::distance(transform().localPosition(), TargetPosition) >= kArrived) {
        // A 0.016 s frame covers 16% of the way left. From 0.1 s upwards the share is held at 1,
        // so a slow frame lands on the target and does not overshoot.
        const float share = engine::clamp01(kGlideRate * runtime().time().deltaTime);
        transform().setLocalPosition(
            engine::lerp(transform().localPosition(), TargetPosition, share));
        co_await engine::nextFrame();
    }
    // Until this line runs, the flag keeps its value from the previous arrival.
    CorrectLocation = ArrayLocation == GridLocation;
    if (!Active) {
        if (auto* renderer = gameObject().getComponent<engine::Renderer>())
            renderer->setEnabled(false);
        // With its collider off, the hidden gap cannot be clicked.
        if (auto* collider = gameObject().getComponent<engine::Collider>())
            collider->setEnabled(false);
    }
    co_await engine::nextFrame();
}

void ST_PuzzleTile::describe(engine::Describe<ST_PuzzleTile>& d) {
    d.field("TargetPosition", &ST_PuzzleTile::TargetPosition);
    d.field("Active", &ST_PuzzleTile::Active);
    d.field("CorrectLocation", &ST_PuzzleTile::CorrectLocation);
    d.op("ExecuteAdditionalMove", &ST_PuzzleTile::ExecuteAdditionalMove);
}
FIREBELL_COMPONENT(ST_PuzzleTile)

}  // namespace firebell
