/*
 * Takes the train through its cycle with routines and animator triggers: hidden on waking, shown
 * after the approach, sent off by TrainDepart, then hidden and reset. A departure runs two
 * routines side by side, one for the doors and the leaving sound, one for the pull-out and what
 * follows. away_ holds back the next arrival meanwhile, and playerInside, kept by the trigger
 * hooks, decides between reloading the scene and resetting the train. The hooks also make the
 * player a child of the train, so that it rides along.
 */
#include "game/station/train1.h"

#include "engine/core/gui.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "game/station/camera_shake.h"
#include "game/station/riders.h"
#include "game/station/train_doors.h"

namespace firebell {

namespace {
constexpr float kApproachSeconds = 20;
constexpr double kDoorsShutSeconds = 3;
constexpr double kPullOutSeconds = 4;
constexpr double kReloadAfterPullOut = 20;
constexpr double kHideAfterPullOut = 30;
constexpr float kRiderShake = 0.01f;
constexpr const char* kStationScene = "demo";
constexpr const char* kStayAboardLine =
    "If you remain inside the train, the level will be reloaded";
}  // namespace

void Train1::awake() {
    engine::GameObject& self = gameObject();
    anim = self.getComponent<engine::Animator>();
    td = self.getComponent<TrainDoors>();
    current = self.getComponent<engine::AudioSource>();
    lights.clear();
    for (engine::Light* light : self.getComponentsInChildren<engine::Light>(true))
        lights.emplace_back(light);
    // The train waits out of sight until it is called.
    show(false);
}

// Uses the lights gathered in awake, so it must run after them, but looks up the renderers afresh
// on each call. The train object itself is not switched off.
void Train1::show(bool visible) {
    for (auto& light : lights)
        if (light) light->setEnabled(visible);
    for (engine::Renderer* r : gameObject().getComponentsInChildren<engine::Renderer>(true))
        r->setEnabled(visible);
}

void Train1::setPAVolume(float volume) {
    if (mainPASystem) mainPASystem->setVolume(volume);
}

void Train1::TrainLaunch() {
    LaunchTrain(kApproachSeconds);
}

void Train1::LaunchTrain(float s) {
    startRoutine(arrive(s));
}

engine::Routine Train1::arrive(float s) {
    if (mainPASystem) {
        mainPASystem->stop();
        mainPASystem->clip = trainArriving;
        mainPASystem->play();
    }
    co_await engine::seconds(s);
    // With a display delay of 0 the approach ends about 20 s after the last departure, while that
    // train is reset only after 4 + 30 = 34 s; the arrival then waits here for the rest.
    if (away_) co_await engine::until([this] { return !away_; });
    show(true);
    if (anim) anim->setTrigger("LaunchTrain");
}

void Train1::TrainDepart() {
    if (playerInside) setPAVolume(0.2f);
    away_ = true;
    startRoutine(leave());
    startRoutine(depart());
}

// The doors slide for 3 s, then the snap ends the slide, 1 s before depart pulls the train out.
// Leaf targets are world positions, so a slide still running on a moving train would drag the
// leaves back towards the platform.
engine::Routine Train1::leave() {
    if (td) td->CloseDoors();
    co_await engine::seconds(kDoorsShutSeconds);
    if (current) {
        current->stop();
        current->clip = leaving;
        current->play();
    }
    if (td) {
        td->SecureDoors();
        td->doorsMoving = false;
    }
}

engine::Routine Train1::depart() {
    co_await engine::seconds(kPullOutSeconds);
    if (anim) anim->setTrigger("depart");
    if (mainPASystem) {
        mainPASystem->clip = ambient;
        mainPASystem->play();
    }
    // Read after the wait, so a player who steps off during the first 4 s counts as not aboard.
    if (playerInside) {
        if (engine::Camera* camera = engine::Camera::main(runtime())) {
            engine::GameObject& view = camera->gameObject();
            CameraShake* shake = view.getComponent<CameraShake>();
            if (!shake) {
                shake = &view.addComponent<CameraShake>();
                shake->shakeAmount = kRiderShake;
                shake->setEnabled(false);
            }
            // Enabling makes the shake take the camera's present local position as its centre. A
            // shake that was already on the camera keeps its own amount.
            shake->setEnabled(true);
        }
        co_await engine::seconds(kReloadAfterPullOut);
        if (auto* scenes = runtime().service<engine::SceneManager>())
            scenes->loadScene(kStationScene);
        else
            log("Train1: no scene manager to load \"demo\"");
        co_return;
    }
    co_await engine::seconds(kHideAfterPullOut);
    show(false);
    if (anim) anim->setTrigger("reset");
    setPAVolume(1);
    // Cleared last, so that a waiting arrival shows the train only after it has been hidden and
    // reset.
    away_ = false;
}

void Train1::MakeAnnouncementInsideTrain() {
    if (!current) return;
    // For a player aboard, onTriggerEnter has already set the blend to 0.
    if (!playerInside) current->setSpatialBlend(1);
    current->clip = announcement;
    current->play();
}

void Train1::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = bodyOf(other);
    if (!body.compareTag("Player")) return;
    // Boarding ends the slide early; the leaves stay where they are until a timed snap puts them
    // on their targets.
    if (td) td->doorsMoving = false;
    playerInside = true;
    body.transform().setParent(&transform());
    setPAVolume(0.4f);
    if (current) {
        current->setVolume(1);
        current->setSpatialBlend(0);
    }
}

void Train1::onTriggerExit(engine::Collider& other) {
    engine::GameObject& body = bodyOf(other);
    if (!body.compareTag("Player")) return;
    letGo(body, transform());
    playerInside = false;
    if (current) {
        current->setVolume(0.6f);
        current->setSpatialBlend(1);
    }
    setPAVolume(0.9f);
}

void Train1::onGUI(engine::Gui& gui) {
    if (!playerInside) return;
    const float height = runtime().device().screenHeight;
    gui.label({50, height - 50, 300, 45}, kStayAboardLine, {}, 22, engine::Color::white());
}

void Train1::describe(engine::Describe<Train1>& d) {
    d.field("mainPASystem", &Train1::mainPASystem);
    d.field("trainArriving", &Train1::trainArriving);
    d.field("ambient", &Train1::ambient);
    d.field("announcement", &Train1::announcement);
    d.field("leaving", &Train1::leaving);
    d.field("trainStopped", &Train1::trainStopped);
    d.field("lights", &Train1::lights);
    d.field("playerInside", &Train1::playerInside);
    d.field("current", &Train1::current);
    d.field("anim", &Train1::anim);
    d.field("td", &Train1::td);
    d.op("LaunchTrain", &Train1::LaunchTrain);
    d.op("TrainLaunch", &Train1::TrainLaunch);
    d.op("TrainDepart", &Train1::TrainDepart);
    d.op("MakeAnnouncementInsideTrain", &Train1::MakeAnnouncementInsideTrain);
}
FIREBELL_COMPONENT(Train1)

}  // namespace firebell
