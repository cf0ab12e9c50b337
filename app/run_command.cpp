#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "app/assignment.h"
#include "app/commands.h"
#include "app/run_loop.h"
#include "app/scenario_runner.h"
#include "app/script.h"
#include "app/state_dump.h"

#include "engine/core/device.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

engine::Result<Script> readScript(const std::optional<std::filesystem::path>& file,
                                  const GameLayer& game) {
    if (!file) return Script{};
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf()))
        return engine::Failure{file->string() + ": cannot read the script"};
    engine::Registry registry;
    registerAllTypes(registry, game);
    return parseScript(text.str(), file->string(), &registry,
                       game.sharedStateType ? &game.sharedStateType->fields : nullptr);
}

/// Loads the scene the command line names, before the first frame.
std::string loadScene(engine::SceneManager& scenes, const std::string& wanted,
                      const std::filesystem::path& buildList) {
    auto list = engine::BuildList::readFile(buildList);
    std::error_code ec;
    const bool isFile = !wanted.empty() && std::filesystem::is_regular_file(wanted, ec);
    if (!list && !isFile) return list.error();
    const std::string scene = wanted.empty() ? "0" : wanted;
    std::string error;
    // An index the list lacks may still be a scene's name ("3"); failing both it is reported
    // with the list's file below.
    if (auto index = parseInt32(scene); list && index && list->find(*index)) {
        auto r = scenes.loadNow(*index);
        if (!r.ok()) error = r.error();
    } else if (list && list->find(std::string_view(scene))) {
        auto r = scenes.loadNow(std::string_view(scene));
        if (!r.ok()) error = r.error();
    } else if (isFile) {
        auto r = scenes.loadFromFile(scene);
        if (!r.ok()) error = r.error();
    } else {
        error = "no scene \"" + scene + "\": not a build index, a scene name of " +
                buildList.string() + " or a scene file";
    }
    return error;
}

/// Prints the log's lines as they come and hands them to the runner; once it ends (before the
/// world is torn down, or when the run is given up) lines are printed alone.
class LogTap {
  public:
    LogTap(engine::Log& log, std::ostream& out, ScenarioRunner& runner) : log_(log), out_(out) {
        log.setSink([&out, &runner](const std::string& line) {
            out << line << std::endl;
            runner.record(line);
        });
    }
    ~LogTap() {
        log_.setSink([&out = out_](const std::string& line) { out << line << std::endl; });
    }
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;

  private:
    engine::Log& log_;
    std::ostream& out_;
};

}  // namespace

int runCommand(const RunOptions& options, const GameLayer& game, std::ostream& out,
               std::ostream& err) {
    return runGame(options, game, out, err, nullptr, kDefaultRunSeconds);
}

int runGame(const RunOptions& options, const GameLayer& game, std::ostream& out, std::ostream& err,
            FrameHooks* hooks, double defaultSeconds) {
    auto script = readScript(options.script, game);
    if (!script) {
        err << script.error() << "\n";
        return kExitBadInput;
    }
    auto campaign = openCampaign(options.config.contentFolder, options.campaign, game);
    if (!campaign) {
        err << "firebell run: " << campaign.error() << "\n";
        return kExitBadInput;
    }
    const auto buildList = campaign->buildList();
    RuntimeConfig config = options.config;
    config.campaign = std::move(*campaign);
    // Held so that it can end before the dump is printed: lines written while the world is torn
    // down must not land after the JSON.
    auto world = std::make_unique<GameRuntime>(config, game);
    engine::Runtime& runtime = world->runtime();
    ScenarioRunner runner(runtime, *script, err, &game);
    // Lines the set-up wrote (a saves file set aside, unusable settings) come first.
    for (const auto& line : runtime.log().lines()) {
        out << line << "\n";
        runner.record(line);
    }
    std::optional<LogTap> tap(std::in_place, runtime.log(), out, runner);
    // A person playing in a window sees today; every other run a fixed day, so it repeats.
    if (options.date)
        runtime.device().clock = [date = *options.date] { return date; };
    else if (hooks && !options.script)
        runtime.device().clock = engine::systemSeconds;

    for (const auto& [key, value] : options.saved)
        world->prefs().setInt(key, value);

    if (hooks) hooks->started(runtime);
    runner.beforeLoad();
    if (auto error = loadScene(world->scenes(), options.scene, buildList); !error.empty()) {
        err << error << "\n";
        return kExitBadInput;
    }

    const double length =
        options.seconds.value_or(options.script ? script->length : defaultSeconds);
    const auto frames = std::isfinite(length)
                            ? static_cast<int64_t>(std::ceil(length / kFrameSeconds - 1e-6))
                            : std::numeric_limits<int64_t>::max();
    int64_t i = 0;
    for (;; ++i) {
        runner.tick(static_cast<double>(i) * kFrameSeconds);
        if (i >= frames) break;
        if (hooks && !hooks->beforeFrame(runtime)) break;
        runtime.frame(kFrameSeconds);
        if (hooks) hooks->afterFrame(runtime, static_cast<double>(i + 1) * kFrameSeconds);
    }
    runner.finish(static_cast<double>(i) * kFrameSeconds);

    nlohmann::json dump;
    if (options.dump) dump = dumpState(runtime, script->dumps, game);
    tap.reset();
    world.reset();
    // Saved-value names and dump paths come from outside and need not be UTF-8; dumping must
    // not throw over them.
    if (options.dump)
        out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;

    if (options.script) {
        err << script->label << ": " << runner.expectationsHeld() << " of "
            << script->expectations() << " expectations held";
        if (runner.failures() > 0)
            err << ", " << runner.failures() << (runner.failures() == 1 ? " failure" : " failures");
        err << "\n";
    }
    return runner.failures() > 0 ? kExitFailed : kExitOk;
}

}  // namespace app
