/*
 * Runs the station's cycle in fixed steps as two phases that share one bar and the isSet flag. The
 * countdown drains the bar over the delay and calls the train; the display then waits until
 * trainStopped turns true, which begins the dwell. The dwell drains the bar again, sends the train
 * off and returns to the countdown. Each phase ends with isSet false, so the next one sets up the
 * bar on its first step.
 */
#include "game/station/timer.h"

#include "engine/core/runtime.h"
#include "game/station/train1.h"

namespace firebell {

namespace {
// Repeated float subtraction may not land on exactly 0, so a fill this small counts as empty.
constexpr float kEmpty = 0.01f;
// The dwell's bar empties in 20 s.
constexpr float kDwellDrain = 0.05f;
constexpr double kAnnounceAfter = 6;
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
}  // namespace

void Timer::start() {
    train = runtime().findObjectOfType<Train1>();
    if (!train) log("Timer: no Train1 in the scene");
    if (!bar)
        log("Timer: no bar to count down on");
    else
        countdownColor_ = bar->color;
}

void Timer::show(const char* status) {
    if (text) text->text = status;
}

void Timer::fixedUpdate() {
    if (!train || !bar) return;
    const float step = runtime().time().fixedDeltaTime;
    if (starting)
        countDown(step);
    else if (train->trainStopped)
        dwell(step);
}

void Timer::countDown(float step) {
    if (!isSet) {
        bar->setFillAmount(1);
        bar->color = countdownColor_;
        isSet = true;
    }
    // A delay of 0 (or less) has nothing to count: the train is called on the first step.
    const float drained = delay > 0 ? step / delay : 1;
    bar->setFillAmount(bar->fillAmount() - drained);
    show("Next demo train");
    if (bar->fillAmount() > kEmpty) return;
    train->TrainLaunch();
    starting = false;
    bar->setFillAmount(0);
    bar->color = kYellow;
    show("Train arriving shortly");
    isSet = false;
}

void Timer::dwell(float step) {
    show("Leaving station");
    if (!isSet) {
        bar->color = kYellow;
        bar->setFillAmount(1);
        startRoutine(announceSoon());
        isSet = true;
    }
    bar->setFillAmount(bar->fillAmount() - kDwellDrain * step);
    if (bar->fillAmount() > kEmpty) return;
    bar->setFillAmount(0);
    train->TrainDepart();
    // Left true, this would begin the next dwell as soon as the following countdown ended, before
    // the train had arrived.
    train->trainStopped = false;
    starting = true;
    isSet = false;
}

engine::Routine Timer::announceSoon() {
    co_await engine::seconds(kAnnounceAfter);
    if (train) train->MakeAnnouncementInsideTrain();
}

void Timer::describe(engine::Describe<Timer>& d) {
    d.field("bar", &Timer::bar);
    d.field("text", &Timer::text);
    d.field("delay", &Timer::delay);
    d.field("train", &Timer::train);
    d.field("starting", &Timer::starting);
    d.field("isSet", &Timer::isSet);
}
FIREBELL_COMPONENT(Timer)

}  // namespace firebell
