#pragma once
// The level scene's registry: editor-set references to the scene's objects, through which the
// level components reach them. Creating it starts the level with the door and objective flags of
// the shared game state cleared.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace firebell {

class scriptVariables : public engine::Behaviour {
    FIREBELL_TYPE(scriptVariables)
  public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    /// Camera of the key close-up.
    engine::Ref<engine::GameObject> AnimCam;
    Objects blastParticles;
    Objects cameraPath;
    /// Finish point shown by the medicine sequence.
    engine::Ref<engine::GameObject> finalPoint;
    /// HUD buttons; element 2 is the aiming-mode button of the first character.
    Objects buttons;
    /// Images of the aiming-mode button: 0 off, 1 on.
    std::vector<std::shared_ptr<engine::Sprite>> btns;
    /// The health bar; its first child carries the clipped bar sprite.
    engine::Ref<engine::GameObject> healthBar;
    /// One briefing object per level; element n-1 belongs to level n.
    Objects stories;
    /// The briefing panel, hidden when play begins.
    engine::Ref<engine::GameObject> levelMission;
    /// Scenery roots switched on by the level table.
    Objects levelTracks;
    /// The player's water spray.
    engine::Ref<engine::GameObject> waterSpray;
    /// The in-play HUD canvas.
    engine::Ref<engine::Canvas> gamePlayCanvas;
    /// Full-screen blood overlay.
    engine::Ref<engine::Image> bloodImg;
    std::shared_ptr<engine::Material> burntMat;
    std::vector<std::shared_ptr<engine::Material>> playerMats;
    /// Assorted objects addressed by index (4 is the open-door button; doors from 2 to 18).
    Objects dummyObjects;
    /// The main camera object.
    engine::Ref<engine::GameObject> mainCam;
    /// Carries the sliding-puzzle display of the puzzle level.
    engine::Ref<engine::GameObject> puzzleObject;
    engine::Ref<engine::GameObject> doorOpenBtn;

    void awake() override;
};

}  // namespace firebell
