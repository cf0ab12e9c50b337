#pragma once
// The limp body of a pupil's model: the rigid bodies and colliders of its skeleton (held
// together by joints). They are switched off when the model is created, so they neither fall
// nor get in the way while the pupil runs, and on when the pupil is caught, so it drops as a
// limp body.
#include "engine/core/component.h"

namespace firebell {

class DisableRagdoll : public engine::Behaviour {
    FIREBELL_TYPE(DisableRagdoll)
  public:
    void awake() override;

    /// Every rigid body in `charcter`'s hierarchy simulated when `active`, kinematic otherwise;
    /// every collider there enabled exactly when `active`. A null `charcter` does nothing.
    void DisableRagDoll(bool active, engine::GameObject* charcter);
};

}  // namespace firebell
