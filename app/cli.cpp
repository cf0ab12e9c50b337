#include "app/cli.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "app/assignment.h"
#include "app/commands.h"
#include "app/script.h"
#include "app/script_tokens.h"
#include "engine/core/device.h"

namespace app {

namespace {

constexpr const char* kNoWindow =
    "firebell play: the windowed game is not available in this build (there is no window front "
    "end yet); `firebell run` plays it headless";

/// An option that may repeat, one value each time, so it never swallows the scene argument.
CLI::Option* repeated(CLI::App& command, const char* name, std::vector<std::string>& into,
                      const char* help) {
    return command.add_option(name, into, help)
        ->type_size(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* addCampaignOption(CLI::App& command, std::string& into, const char* help) {
    return command.add_option("--campaign", into, help)
        ->type_name("NAME")
        ->default_str(std::string(kDefaultCampaign));
}

}  // namespace

int runFirebell(const std::vector<std::string>& args, const GameLayer& game, std::ostream& out,
                std::ostream& err) {
    CLI::App app{"Firebell: the game, headless runs with scenario scripts, and content checks",
                 "firebell"};
    app.require_subcommand(1);

    RunOptions run;
    std::string data;
    std::vector<std::string> sets, settings;
    std::string script;
    double seconds = -1;
    auto* runCmd = app.add_subcommand("run", "Run the game headless at 60 frames per second");
    runCmd
        ->add_option("scene", run.scene,
                     "Build index, scene name or scene file (default: build index 0)")
        ->type_name("SCENE");
    runCmd->add_option("--data", data, "Folder of the saved progress (default: the device's)")
        ->type_name("DIR");
    repeated(*runCmd, "--set", sets, "A saved value written before the scene loads")
        ->type_name("KEY=INT");
    repeated(*runCmd, "--setting", settings, "Overrides a setting of settings.json")
        ->type_name("KEY=VALUE");
    runCmd->add_option("--script", script, "Scenario script to play")->type_name("FILE");
    runCmd->add_option("--seconds", seconds, "Seconds of run time (default: the script's length)")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                auto n = parseNumber(v);
                if (n && *n >= 0 && *n <= kMaxRunSeconds) return "";
                return "expected a number of seconds from 0 to " +
                       std::to_string(int(kMaxRunSeconds)) + ", got " + v;
            },
            ""))
        ->type_name("S");
    std::string date;
    runCmd
        ->add_option("--date", date,
                     "The day the wall clock shows (default: 2025-01-01, so runs repeat)")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                if (engine::parseDate(v)) return "";
                return "expected a day as YYYY-MM-DD from 1970-01-01 on, got " + v;
            },
            ""))
        ->type_name("YYYY-MM-DD");
    runCmd->add_flag("--dump", run.dump, "Print the final state as JSON at the end");
    runCmd->add_option("--content", run.config.contentFolder, "Content folder")
        ->type_name("DIR")
        ->default_str(run.config.contentFolder.string());
    addCampaignOption(*runCmd, run.campaign, "Campaign to play");

    std::filesystem::path checkContent = defaultContentFolder();
    auto* checkCmd = app.add_subcommand(
        "check", "Load every campaign and scene of the content and report errors");
    checkCmd->add_option("--content", checkContent, "Content folder")
        ->type_name("DIR")
        ->default_str(checkContent.string());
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

    bool available = false;
    auto* playCmd = app.add_subcommand("play", "Play the game in a window");
    std::string playCampaign{kDefaultCampaign};
    addCampaignOption(*playCmd, playCampaign, "Campaign to play");
    playCmd->add_flag("--available", available,
                      "Only tell (exit code 0 or 1) whether this build can open a window");
    playCmd->allow_extras();

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "firebell: " << e.what() << "\n(see firebell --help)\n";
        return kExitBadInput;
    }

    if (*checkCmd) return checkCommand(checkContent, checkCampaign, game, out, err);
    if (*campaignsCmd) return campaignsCommand(listContent, game, out, err);
    if (*playCmd) {
        if (available) return kExitFailed;
        if (auto campaign = openCampaign(defaultContentFolder(), playCampaign, game); !campaign) {
            err << "firebell play: " << campaign.error() << "\n";
            return kExitBadInput;
        }
        err << kNoWindow << "\n";
        return kExitBadInput;
    }

    for (const auto& s : sets) {
        auto parsed = parseSavedValue(s);
        if (!parsed) {
            err << "firebell run: " << parsed.error() << "\n";
            return kExitBadInput;
        }
        run.saved.push_back(*parsed);
    }
    for (const auto& s : settings) {
        auto parsed = splitAssignment(s, "--setting");
        if (!parsed) {
            err << "firebell run: " << parsed.error() << "\n";
            return kExitBadInput;
        }
        run.config.settings.push_back(*parsed);
    }
    if (!data.empty()) run.config.dataFolder = data;
    if (!script.empty()) run.script = script;
    if (seconds >= 0) run.seconds = seconds;
    if (!date.empty()) run.date = engine::parseDate(date);
    return runCommand(run, game, out, err);
}

}  // namespace app
