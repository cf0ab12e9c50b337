/*
 * Lists the campaigns by opening each one, so faulty game data shows up here too. Good entries go
 * to out and faults to err, and one fault is enough for the bad input exit code.
 */
#include "app/commands.h"

namespace app {

int campaignsCommand(const std::filesystem::path& contentFolder, const GameLayer& game,
                     std::ostream& out, std::ostream& err) {
    const auto names = campaignNames(contentFolder);
    if (names.empty()) {
        err << "firebell campaigns: no campaigns in " << (contentFolder / "campaigns").string()
            << "\n";
        return kExitBadInput;
    }
    int faults = 0;
    for (const auto& name : names) {
        auto campaign = openCampaign(contentFolder, name, game);
        if (!campaign) {
            err << campaign.error() << "\n";
            // Counting instead of returning lets the remaining campaigns still be listed.
            ++faults;
            continue;
        }
        out << name << (name == kDefaultCampaign ? " (default)" : "") << ": " << campaign->levels
            << (campaign->levels == 1 ? " level" : " levels") << "\n";
    }
    return faults > 0 ? kExitBadInput : kExitOk;
}

}  // namespace app
