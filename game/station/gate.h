#pragma once
// A turnstile gate: whatever walks into it makes it let bodies through for 3 s.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace firebell {

/// The first box collider in `part`'s hierarchy that blocks bodies (not a trigger), or null.
engine::BoxCollider* firstSolidBox(engine::GameObject& part);

class Gate : public engine::Behaviour {
    FIREBELL_TYPE(Gate)
  public:
    std::shared_ptr<engine::AudioClip> gateSound;
    /// The gate's moving parts.
    std::vector<engine::Ref<engine::Transform>> gates;
    /// The first solid box collider in each part's hierarchy, in the order of `gates`.
    std::vector<engine::Ref<engine::BoxCollider>> boxColliders;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    void setPassable(bool passable);
    engine::Routine letThrough();
};

}  // namespace firebell
