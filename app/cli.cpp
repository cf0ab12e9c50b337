/*
 * Declares the sub-commands and their options, parses the arguments and hands over to one command
 * function. Parsing only fills local variables; text that needs more than a type check, such as
 * KEY=INT or T:WxH, is collected as strings and converted afterwards. The run and play commands
 * share one set of options and one conversion step but fill separate argument structs. Bad
 * arguments end with a message on err and the bad input code before any command starts.
 */
#include "app/cli.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "app/assignment.h"
#include "app/commands.h"
#include "app/script.h"
#include "app/script_tokens.h"

namespace app {

namespace {

constexpr const char* kNoWindow =
    "firebell play: this build has no window front end (SDL2 and libepoxy were not found); "
    "`firebell run` plays the game headless";

/// An option that may repeat, one value each time, so it never swallows the scene argument.
CLI::Option* repeated(CLI::App& command, const char* name, std::vector<std::string>& into,
                      const char* help) {
    // By default a vector option takes several values in a row. With one value per use, "--set a=1
    // menu" leaves "menu" for the scene, and TakeAll keeps the values of repeated uses.
    return command.add_option(name, into, help)
        ->type_size(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// The default string only changes the help text; the value used when the option is absent is
// whatever `into` already holds, so the two have to agree.
CLI::Option* addCampaignOption(CLI::App& command, std::string& into, const char* help) {
    return command.add_option("--campaign", into, help)
        ->type_name("NAME")
        ->default_str(std::string(kDefaultCampaign));
}

/// What `run` and `play` both take, as given on the command line.
struct RunArguments {
    RunOptions run;
    std::string data;
    std::vector<std::string> sets, settings;
    std::string script;
    // Negative means not given. The option's check accepts nothing below 0, so no typed value can
    // be mistaken for it.
    double seconds = -1;
};

// The options keep references to the fields of `a`, so it has to stay alive and in place until
// parsing is over.
void addRunOptions(CLI::App& command, RunArguments& a) {
    command
        .add_option("scene", a.run.scene,
                    "Build index, scene name or scene file (default: build index 0)")
        ->type_name("SCENE");
    command.add_option("--data", a.data, "Folder of the saved progress (default: the device's)")
        ->type_name("DIR");
    repeated(command, "--set", a.sets, "A saved value written before the scene loads")
        ->type_name("KEY=INT");
    repeated(command, "--setting", a.settings, "Overrides a setting of settings.json")
        ->type_name("KEY=VALUE");
    command.add_option("--script", a.script, "Scenario script to play")->type_name("FILE");
    // The validator sees the raw text and signals success with an empty string; any other text
    // becomes the error message. The limit is cast to int so that it prints without decimals.
    command
        .add_option("--seconds", a.seconds, "Seconds of run time (default: the script's length)")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                auto n = parseNumber(v);
                if (n && *n >= 0 && *n <= kMaxRunSeconds) return "";
                return "expected a number of seconds from 0 to " +
                       std::to_string(int(kMaxRunSeconds)) + ", got " + v;
            },
            ""))
        ->type_name("S");
    command.add_flag("--dump", a.run.dump, "Print the final state as JSON at the end");
    command.add_option("--content", a.run.config.contentFolder, "Content folder")
        ->type_name("DIR")
        ->default_str(a.run.config.contentFolder.string());
    addCampaignOption(command, a.run.campaign, "Campaign to play");
}

/// Checks and moves the parsed arguments into the run's options; false (with a message) when one
/// is unusable.
bool finishRunOptions(RunArguments& a, const char* command, std::ostream& err) {
    // Runs after parsing and stops at the first bad entry. Entries before it have already been
    // appended, so on false the options must be dropped, as both callers do.
    for (const auto& s : a.sets) {
        auto parsed = parseSavedValue(s);
        if (!parsed) {
            err << command << ": " << parsed.error() << "\n";
            return false;
        }
        a.run.saved.push_back(*parsed);
    }
    for (const auto& s : a.settings) {
        auto parsed = splitAssignment(s, "--setting");
        if (!parsed) {
            err << command << ": " << parsed.error() << "\n";
            return false;
        }
        a.run.config.settings.push_back(*parsed);
    }
    // Empty text means the option was absent, which leaves the configuration's own data folder in
    // force.
    if (!a.data.empty()) a.run.config.dataFolder = a.data;
    if (!a.script.empty()) a.run.script = a.script;
    if (a.seconds >= 0) a.run.seconds = a.seconds;
    return true;
}

/// "1280x720": each side 1..16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    // Cuts at the first 'x', so in "1280x720x2" the second part is "720x2" and is refused as a
    // number. The sizes are written only once both sides pass, so a failure leaves the caller's
    // values untouched.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = parseInt32(std::string_view(text).substr(0, x));
    auto h = parseInt32(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    width = *w;
    height = *h;
    return true;
}

/// "2.5:menu.png": a run time in seconds and a file.
/// "SECONDS:REST": the run time and what follows it.
bool parseTimed(const std::string& text, double& time, std::string& rest) {
    // Only the first colon separates, so the rest may hold more: "2.5:C:/a.png" gives 2.5 and
    // "C:/a.png". An empty rest, as in "2.5:", is refused.
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    auto t = parseNumber(std::string_view(text).substr(0, colon));
    if (!t || *t < 0 || *t > kMaxRunSeconds) return false;
    time = *t;
    rest = text.substr(colon + 1);
    return true;
}

bool parseScreenshot(const std::string& text, Screenshot& shot) {
    std::string file;
    if (!parseTimed(text, shot.time, file)) return false;
    shot.file = file;
    return true;
}

bool parseResize(const std::string& text, WindowResize& resize) {
    std::string size;
    // "3:800x600" gives time 3, width 800 and height 600. The time may already be set when the
    // size turns out bad, so the result counts only on true.
    return parseTimed(text, resize.time, size) && parseSize(size, resize.width, resize.height);
}

}  // namespace

int runFirebell(const std::vector<std::string>& args, const GameLayer& game, std::ostream& out,
                std::ostream& err) {
    CLI::App app{"Firebell: the game, headless runs with scenario scripts, and content checks",
                 "firebell"};
    // Exactly one sub-command must be given. The dispatch at the end relies on this: once check,
    // campaigns and play are ruled out, it must be run.
    app.require_subcommand(1);

    RunArguments run;
    auto* runCmd = app.add_subcommand("run", "Run the game headless at 60 frames per second");
    addRunOptions(*runCmd, run);

    std::filesystem::path checkContent = defaultContentFolder();
    auto* checkCmd = app.add_subcommand(
        "check", "Load every campaign and scene of the content and report errors");
    checkCmd->add_option("--content", checkContent, "Content folder")
        ->type_name("DIR")
        ->default_str(checkContent.string());
    // Staying empty makes the check cover every campaign; a default name here would narrow it to
    // one.
    std::string checkCampaign;
    checkCmd
        ->add_option("--campaign", checkCampaign,
                     "Check only this campaign and the scenes it lists (default: every one)")
        ->type_name("NAME");

    std::filesystem::path listContent = defaultContentFolder();
    auto* campaignsCmd =
        app.add_subcommand("campaigns", "List the campaigns with their numbers of levels");
    campaignsCmd->add_option("--content", listContent, "Content folder")
        ->type_name("DIR")
        ->default_str(listContent.string());

    RunArguments play;
    bool available = false;
    std::string size;
    std::vector<std::string> screenshots;
    auto* playCmd = app.add_subcommand(
        "play", "Play the game in a window (frames of 1/60 s of game time, as `run`)");
    addRunOptions(*playCmd, play);
    playCmd->add_option("--size", size, "Window size in pixels (default 1280x720)")
        ->type_name("WxH");
    repeated(*playCmd, "--screenshot", screenshots,
             "Writes what the window shows after T seconds of run time as a PNG file")
        ->type_name("T:FILE.png");
    std::vector<std::string> resizes;
    repeated(*playCmd, "--resize", resizes,
             "Changes the window's size after T seconds of run time, as a player dragging it")
        ->type_name("T:WxH");
    PlayOptions options;
    playCmd->add_flag("--watch", options.watch,
                      "Builds the running scene again when a content file changes");
    playCmd->add_flag("--overlay", options.overlay,
                      "Opens with the developer overlay shown (F1 shows and hides it)");
    std::string record;
    playCmd->add_option("--record", record, "Writes what the player does as a scenario script")
        ->type_name("FILE");
    playCmd->add_flag("--available", available,
                      "Only tell (exit code 0 or 1) whether this build can open a window");

    try {
        // CLI11 takes a vector of arguments back to front, so {"run", "--dump"} is passed as
        // {"--dump", "run"}.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        // Help requests derive from ParseError, so their handlers have to come before the general
        // one, which would report them as bad input.
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "firebell: " << e.what() << "\n(see firebell --help)\n";
        return kExitBadInput;
    }

    // A sub-command converts to true when it was given on the command line.
    if (*checkCmd) return checkCommand(checkContent, checkCampaign, game, out, err);
    if (*campaignsCmd) return campaignsCommand(listContent, game, out, err);
    if (*playCmd) {
        // Answered before the other play options are examined. A build without a window gives exit
        // code 1 here, whereas trying to play with it gives 2.
        if (available) return windowAvailable() ? kExitOk : kExitFailed;
        if (!windowAvailable()) {
            err << kNoWindow << "\n";
            return kExitBadInput;
        }
        // Without --size the width and height keep the defaults of PlayOptions.
        if (!size.empty() && !parseSize(size, options.width, options.height)) {
            err << "firebell play: --size takes WIDTHxHEIGHT in pixels (1 to 16384), got " << size
                << "\n";
            return kExitBadInput;
        }
        for (const auto& s : screenshots) {
            Screenshot shot;
            if (!parseScreenshot(s, shot)) {
                err << "firebell play: --screenshot takes SECONDS:FILE, got " << s << "\n";
                return kExitBadInput;
            }
            options.screenshots.push_back(shot);
        }
        for (const auto& r : resizes) {
            WindowResize resize;
            if (!parseResize(r, resize)) {
                err << "firebell play: --resize takes SECONDS:WIDTHxHEIGHT, got " << r << "\n";
                return kExitBadInput;
            }
            options.resizes.push_back(resize);
        }
        // PlayOptions promises resizes in time order, whatever order they were typed in. The
        // stable sort keeps equal times as given: "2:800x600" followed by "2:640x480" stays in
        // that order.
        std::stable_sort(options.resizes.begin(), options.resizes.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        if (!record.empty()) options.record = record;
        if (!finishRunOptions(play, "firebell play", err)) return kExitBadInput;
        // An unknown campaign is told before a window opens.
        if (auto campaign = openCampaign(play.run.config.contentFolder, play.run.campaign, game);
            !campaign) {
            err << "firebell play: " << campaign.error() << "\n";
            return kExitBadInput;
        }
        // Moved only now because the conversion and the campaign lookup above still use play.run.
        options.run = std::move(play.run);
        return playCommand(options, game, out, err);
    }

    if (!finishRunOptions(run, "firebell run", err)) return kExitBadInput;
    return runCommand(run.run, game, out, err);
}

}  // namespace app
