#pragma once
// The rating prompt: asks the player to rate the game once they have played enough. It counts
// launches, custom events (the game counts one per level start) and play time in saved progress
// under keys of its own ("rating." ...), and notes the time of the first open. It shows when
// every configured minimum is reached, unless the player has rated or declined for good.
//
// The prompt is plain state (shown or not); the front end draws it and reports the answer:
//   rate (with 1..5 stars): no more prompts; the store page opens when the stars reach the
//                           "rating.minStarsForStore" setting;
//   later:                  closes; launches and custom events count again from 0;
//   never:                  no more prompts.
// The game reacts to the prompt through showIfConditionsMet()'s answer and the close handlers;
// the kit itself leaves the time scale and the game's objects alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/kits/settings.h"

namespace engine {

class Prefs;

enum class RatingAnswer { Rate, Later, Never };
const char* toString(RatingAnswer answer);

class RatingPrompt : public Service {
  public:
    static constexpr std::string_view kLaunchesKey = "rating.launches";
    static constexpr std::string_view kCustomEventsKey = "rating.customEvents";
    static constexpr std::string_view kPlaySecondsKey = "rating.playSeconds";
    /// Minutes since 1970 at the first open (minutes keep it inside 32 bits for ages).
    static constexpr std::string_view kFirstOpenKey = "rating.firstOpenMinute";
    /// 1 = the player rated, 2 = declined for good; missing while the prompt may still show.
    static constexpr std::string_view kFinishedKey = "rating.finished";

    using CloseHandler = std::function<void(RatingAnswer)>;

    /// Reads the day from the device's wall clock, which stands still headless (Device::clock).
    RatingPrompt(Runtime& runtime, const Settings& settings);

    /// Adds 1 to the custom-event counter.
    void incrementCustomEvent();
    /// Every minimum reached and the player has neither rated nor declined for good.
    bool conditionsMet();
    /// Shows the prompt when the conditions are met; true when it is showing now.
    bool showIfConditionsMet();
    /// Shows the prompt whatever the counters say (a "rate us" button).
    void show();
    bool shown() const { return shown_; }
    /// Times it has shown this session.
    int timesShown() const { return timesShown_; }
    /// The player's latest answer this session; none before the first.
    std::optional<RatingAnswer> lastAnswer() const { return lastAnswer_; }

    /// The player's answers; each closes the prompt (ignored while it is not shown).
    void answerRate(int stars);
    void answerLater();
    void answerNever();
    void addCloseHandler(CloseHandler handler);

    int launches();
    int customEvents();
    /// Play time in whole real seconds, this session's included.
    int playSeconds();

    /// Counts the launch on the first frame and the play time; the kits call it every frame.
    void tick();
    /// Writes the play time gathered so far (also at shutdown).
    void flush();

  private:
    Prefs* prefs() const;
    /// Counts this launch once saved progress is there to hold it.
    bool begin();
    void close(RatingAnswer answer);

    Runtime& runtime_;
    const Settings& settings_;
    bool begun_ = false;
    bool shown_ = false;
    int timesShown_ = 0;
    std::optional<RatingAnswer> lastAnswer_;
    double unsavedSeconds_ = 0;
    std::vector<CloseHandler> closeHandlers_;
};

}  // namespace engine
