/*
 * Runs a countdown held in three floats and writes it to the text mesh on the same object every
 * frame. `start` finds the mesh; without one the count still runs, unseen.
 */
#include "game/level/time_handler.h"

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "game/level/level_support.h"

namespace firebell {

namespace {
constexpr float kHundredths = 100;
constexpr float kSecondsAfterBorrow = 59;
}  // namespace

void TimeHandler::start() {
    timer = gameObject().getComponent<engine::TextMesh>();
    if (!timer) log("TimeHandler: no TextMesh on " + gameObject().name());
}

void TimeHandler::update() {
    // The borrow comes before this frame's time is taken off: 2:0 with no hundredths left becomes
    // 1:59 with 100, and 2:30 becomes 2:29.
    if (f_Miliseconds <= 0) {
        if (f_Seconds <= 0) {
            f_Munites -= 1;
            f_Seconds = kSecondsAfterBorrow;
        } else {
            f_Seconds -= 1;
        }
        f_Miliseconds = kHundredths;
    }
    // A frame of 0.02 s takes 2 hundredths.
    f_Miliseconds -= runtime().time().deltaTime * kHundredths;
    if (timer) timer->text = plainNumber(f_Munites) + ":" + plainNumber(f_Seconds);
}

void TimeHandler::describe(engine::Describe<TimeHandler>& d) {
    d.field("timer", &TimeHandler::timer);
    d.field("f_Seconds", &TimeHandler::f_Seconds);
    d.field("f_Munites", &TimeHandler::f_Munites);
    d.field("f_Miliseconds", &TimeHandler::f_Miliseconds);
}
FIREBELL_COMPONENT(TimeHandler)

}  // namespace firebell
