#pragma once
// One tile of the sliding puzzle. It glides to its target cell a step each frame; a tap (a touch
// or click on its collider) asks its display to slide it into the gap beside it, if there is one.
// The tile left hidden as the gap turns its renderer and collider off when it first comes to
// rest, so it can be neither seen nor tapped.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/level/level_support.h"

namespace firebell {

class ST_PuzzleTile : public engine::Behaviour {
    FIREBELL_TYPE(ST_PuzzleTile)
  public:
    /// Local position the tile glides to.
    engine::Vector3 TargetPosition{0, 0, 0};
    /// False for the one tile hidden as the gap.
    bool Active = true;
    /// The tile's current cell is its home cell; updated each time it comes to rest.
    bool CorrectLocation = false;
    /// The home cell (column, row).
    engine::Vector2 ArrayLocation{0, 0};
    /// The current cell (column, row).
    engine::Vector2 GridLocation{0, 0};

    void awake() override;
    void onMouseDown() override;

    /// Sets the target and starts gliding there.
    void LaunchPositionCoroutine(const engine::Vector3& newPosition);
    /// One move attempt: into the gap if it is beside the tile, else the tile stays.
    void ExecuteAdditionalMove();

  private:
    engine::Routine updatePosition();

    FaultLog faults_;
};

}  // namespace firebell
