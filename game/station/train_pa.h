#pragma once
// The platform's announcement zone: the passenger walking in hears the announcement over a
// hushed ambience.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/reflect/describe.h"

namespace firebell {

class Train_PA : public engine::Behaviour {
    FIREBELL_TYPE(Train_PA)
  public:
    /// Played once where the passenger entered.
    std::shared_ptr<engine::AudioClip> announcement;
    /// The station ambience, turned down while the passenger is in the zone.
    engine::Ref<engine::AudioSource> ambient;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace firebell
