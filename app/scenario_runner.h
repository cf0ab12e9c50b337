#pragma once
// Plays a parsed script against a running game: before each frame it steps what is in progress
// (moves, drags, held keys) and runs the lines that are due. Every failed action or expectation
// is reported at once as one line naming the script line, its time and what was seen instead:
//     level.scenario:12: at 2.5 s: expect saved "levelCondiotions" = 3: saw 2
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_layer.h"
#include "app/script.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type_info.h"

namespace app {

class ScenarioRunner {
  public:
    /// `report` receives the failure lines; the script and the game layer (which reaches the
    /// shared game state, when given) must outlive the runner.
    ScenarioRunner(engine::Runtime& runtime, const Script& script, std::ostream& report,
                   const GameLayer* game = nullptr);

    /// Runs the lines at 0 that write state (`set`, `set game`), so that the scene's awake
    /// already sees them. Call it before the scene loads.
    void beforeLoad();
    /// Steps what is in progress, then runs every line due by `now` (seconds of run time since
    /// the run began). Call it before each frame and once more when the run is over.
    void tick(double now);
    /// Hands the runner a line the log took; the log's own list is bounded, so the counts and
    /// orders the script asks about are kept here, from before the scene loads on.
    void record(const std::string& line);
    /// Reports the lines the run ended before, each as a failure.
    void finish(double endedAt);

    int failures() const { return failures_; }
    int expectationsHeld() const { return held_; }
    int expectationsChecked() const { return checked_; }

  private:
    /// What a line did: nothing when it worked, else why not.
    using Outcome = std::optional<std::string>;
    /// A line that lasts (a move, a drag, a held key); `step` is called with the share of its
    /// duration that has passed, 0 when it starts and 1 exactly once when it is over.
    struct Activity {
        const ScriptLine* line;
        double start;
        double duration;
        std::function<Outcome(double)> step;
    };

    void run(const ScriptLine& line);
    /// The index of a line in the script, for state kept per line.
    size_t indexOf(const ScriptLine& line) const;
    Outcome act(const ScriptLine& line);
    Outcome expect(const ScriptLine& line);
    void start(const ScriptLine& line, double duration, std::function<Outcome(double)> step);
    void fail(const ScriptLine& line, const std::string& message);

    Outcome press(const ScriptLine& line);
    Outcome tap(const ScriptLine& line);
    Outcome key(const ScriptLine& line);
    Outcome touch(const ScriptLine& line);
    Outcome drag(const ScriptLine& line);
    Outcome move(const ScriptLine& line);
    Outcome contact(const ScriptLine& line);
    Outcome activate(const ScriptLine& line);
    Outcome setGame(const ScriptLine& line);
    Outcome answerRating(const ScriptLine& line);
    /// The shared game state's field of that name; null when there is none (or no state).
    const engine::FieldInfo* gameField(const std::string& name) const;
    Outcome particleHit(const ScriptLine& line);
    Outcome setSaved(const ScriptLine& line);
    Outcome settleNetwork();
    Outcome send(const ScriptLine& line);
    /// The values a `send` line hands an operation: none, one, or a list for several.
    std::optional<engine::Value> sendArgument(const ScriptLine& line, const engine::Behaviour& c,
                                              std::string& why);
    Outcome expectLog(const ScriptLine& line);
    Outcome expectLogOrder(const ScriptLine& line);
    Outcome expectSaved(const ScriptLine& line);
    Outcome expectField(const ScriptLine& line);
    Outcome expectEnabled(const ScriptLine& line);
    Outcome expectGame(const ScriptLine& line);
    Outcome expectService(const ScriptLine& line);
    Outcome expectPlayback(const ScriptLine& line);
    Outcome expectClip(const ScriptLine& line);
    Outcome expectRefusedPress(const ScriptLine& line);
    Outcome expectActive(const ScriptLine& line);
    Outcome expectVector(const ScriptLine& line);
    Outcome expectScene(const ScriptLine& line);
    Outcome expectLabel(const ScriptLine& line);

    engine::Runtime& runtime_;
    const Script& script_;
    std::ostream& report_;
    const GameLayer* game_;
    /// Lines that ran before the scene loaded, by index.
    std::vector<bool> ranEarly_;
    /// How often each text the script asks about has been logged.
    std::map<std::string, int, std::less<>> logCounts_;
    /// For each `expect log order` line (by index): how many of its texts have been seen in turn.
    std::map<size_t, size_t> orderProgress_;
    size_t next_ = 0;
    double now_ = 0;
    std::vector<Activity> activities_;
    int failures_ = 0;
    int held_ = 0;
    int checked_ = 0;
};

}  // namespace app
