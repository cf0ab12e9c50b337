#pragma once
// The station's train: it arrives behind its approach sound, stops for the doors, and leaves with
// whoever is aboard. A player still aboard as it pulls out rides away, the camera shakes and the
// station scene starts again; otherwise the train is hidden and reset for the next arrival.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/media/animator.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/light.h"
#include "engine/reflect/describe.h"

namespace firebell {

class TrainDoors;

class Train1 : public engine::Behaviour {
    FIREBELL_TYPE(Train1)
  public:
    /// The station's public-address source.
    engine::Ref<engine::AudioSource> mainPASystem;
    /// Played on the PA while the train approaches.
    std::shared_ptr<engine::AudioClip> trainArriving;
    /// Station ambience, on the PA once the train has left.
    std::shared_ptr<engine::AudioClip> ambient;
    /// Played by the train's own source during the dwell.
    std::shared_ptr<engine::AudioClip> announcement;
    /// Played by the train's own source as the doors shut.
    std::shared_ptr<engine::AudioClip> leaving;
    /// True from the doors opening at the platform until the display starts the departure.
    bool trainStopped = false;
    /// Every light among the train's children, collected when the train is created.
    std::vector<engine::Ref<engine::Light>> lights;
    /// True while the player is inside the train's trigger volume.
    bool playerInside = false;
    /// The source on the train object itself.
    engine::Ref<engine::AudioSource> current;
    /// The train's animator (triggers "LaunchTrain", "depart", "reset").
    engine::Ref<engine::Animator> anim;
    /// The door controller on the train object.
    engine::Ref<TrainDoors> td;

    /// Plays the approach sound for `s` seconds, then shows the train and starts its arrival.
    void LaunchTrain(float s);
    /// LaunchTrain with the usual 20 s of approach (for buttons and events).
    void TrainLaunch();
    /// Shuts the doors and pulls out.
    void TrainDepart();
    /// The announcement inside the train; positional when the player is not aboard.
    void MakeAnnouncementInsideTrain();

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onGUI(engine::Gui& gui) override;

  private:
    void show(bool visible);
    void setPAVolume(float volume);
    engine::Routine arrive(float s);
    engine::Routine leave();
    engine::Routine depart();

    // From a departure until the train is hidden and reset: a train called meanwhile waits, so
    // the platform never sees two trains in one.
    bool away_ = false;
};

}  // namespace firebell
