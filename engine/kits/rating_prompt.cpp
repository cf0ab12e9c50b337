/*
 * Keeps the counters that decide when to ask for a rating, and the state of the prompt itself. The
 * counters live in Prefs, and begin() gates their use: it records the launch and the first open
 * once, and returns false until Prefs is there. Play time gathers in memory and reaches Prefs
 * through flush(). An answer is stored first, then close() tells the handlers.
 */
#include "engine/kits/rating_prompt.h"

#include <algorithm>
#include <cmath>

#include "engine/store/prefs.h"

namespace engine {

namespace {
// Play time goes to saved progress in chunks: a write every frame would save every frame.
constexpr double kFlushSeconds = 30;
}  // namespace

const char* toString(RatingAnswer answer) {
    switch (answer) {
        case RatingAnswer::Rate:
            return "Rate";
        case RatingAnswer::Later:
            return "Later";
        case RatingAnswer::Never:
            return "Never";
    }
    return "?";
}

RatingPrompt::RatingPrompt(Runtime& runtime, const Settings& settings)
    : runtime_(runtime), settings_(settings) {}

Prefs* RatingPrompt::prefs() const {
    return runtime_.service<Prefs>();
}

bool RatingPrompt::begin() {
    if (begun_) return true;
    Prefs* p = prefs();
    if (!p) return false;
    begun_ = true;
    p->addInt(kLaunchesKey, 1);
    // Written only when missing, so later launches keep the first time.
    if (!p->hasKey(kFirstOpenKey))
        p->setInt(kFirstOpenKey, static_cast<int32_t>(runtime_.device().now() / 60));
    return true;
}

void RatingPrompt::tick() {
    begin();
    // Unscaled, so time spent with the time scale at 0 counts too.
    unsavedSeconds_ += runtime_.time().unscaledDeltaTime;
    if (unsavedSeconds_ >= kFlushSeconds) flush();
}

void RatingPrompt::flush() {
    Prefs* p = prefs();
    if (!p || !begin()) return;
    // Only whole seconds are stored and the rest is carried over: 30.4 writes 30 and keeps 0.4.
    const double whole = std::floor(unsavedSeconds_);
    if (whole < 1) return;
    p->addInt(kPlaySecondsKey, static_cast<int64_t>(whole));
    unsavedSeconds_ -= whole;
}

void RatingPrompt::incrementCustomEvent() {
    if (!begin()) return;
    prefs()->addInt(kCustomEventsKey, 1);
}

int RatingPrompt::launches() {
    return begin() ? prefs()->getInt(kLaunchesKey) : 0;
}

int RatingPrompt::customEvents() {
    return begin() ? prefs()->getInt(kCustomEventsKey) : 0;
}

int RatingPrompt::playSeconds() {
    if (!begin()) return 0;
    // Adds what flush() has yet to write: 60 stored and 12.7 waiting give 72.
    return saturatingAdd(prefs()->getInt(kPlaySecondsKey), static_cast<int64_t>(unsavedSeconds_));
}

bool RatingPrompt::conditionsMet() {
    if (!begin() || prefs()->getInt(kFinishedKey) != 0) return false;
    const double minutesOpen =
        static_cast<double>(runtime_.device().now() / 60 - prefs()->getInt(kFirstOpenKey));
    // All four minimums must hold. Settings are converted to the counters' units: 5 play minutes
    // are 300 seconds, 2 days are 2880 minutes.
    return launches() >= settings_.number(setting::kRatingMinLaunches, 0) &&
           customEvents() >= settings_.number(setting::kRatingMinCustomEvents, 0) &&
           playSeconds() >= settings_.number(setting::kRatingMinPlayMinutes, 0) * 60 &&
           minutesOpen >= settings_.number(setting::kRatingMinDaysSinceFirstOpen, 0) * 24 * 60;
}

bool RatingPrompt::showIfConditionsMet() {
    if (!shown_ && conditionsMet()) show();
    return shown_;
}

void RatingPrompt::show() {
    if (!shown_) ++timesShown_;
    shown_ = true;
}

void RatingPrompt::answerRate(int stars) {
    if (!shown_) return;
    if (begin()) prefs()->setInt(kFinishedKey, 1);
    if (stars >= settings_.number(setting::kRatingMinStarsForStore, 4))
        runtime_.device().openUrl(storePageUrl(settings_, runtime_.device().applicationIdentifier));
    close(RatingAnswer::Rate);
}

void RatingPrompt::answerLater() {
    if (!shown_) return;
    // Play time and the first open stay, so only these two must build up again: with a minimum of
    // 3 launches, three more are needed.
    if (begin()) {
        prefs()->setInt(kLaunchesKey, 0);
        prefs()->setInt(kCustomEventsKey, 0);
    }
    close(RatingAnswer::Later);
}

void RatingPrompt::answerNever() {
    if (!shown_) return;
    if (begin()) prefs()->setInt(kFinishedKey, 2);
    close(RatingAnswer::Never);
}

void RatingPrompt::close(RatingAnswer answer) {
    shown_ = false;
    lastAnswer_ = answer;
    // Runs over a copy, since a handler that calls addCloseHandler() would otherwise grow the
    // vector under the loop.
    const auto handlers = closeHandlers_;
    for (const auto& h : handlers)
        h(answer);
}

void RatingPrompt::addCloseHandler(CloseHandler handler) {
    closeHandlers_.push_back(std::move(handler));
}

}  // namespace engine
