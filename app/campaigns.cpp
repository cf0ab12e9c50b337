/*
 * Finds campaigns on disk, opens one by name and decides where its saved progress lives. Opening
 * goes through the same listing that callers see, so a campaign can be opened only if it would be
 * listed. Choosing the progress folder may also move an old progress file, so that call can change
 * the disk.
 */
#include "app/campaigns.h"

#include <algorithm>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgressFile = "prefs.json";

std::string shownPath(const fs::path& p) {
    return p.generic_string();
}

}  // namespace

std::vector<std::string> campaignNames(const fs::path& content) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder ends the loop through ec and yields the names found so far,
    // possibly none.
    for (fs::directory_iterator it(content / "campaigns", ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate error code keeps a failed look at one entry from ending the whole listing.
        std::error_code file;
        if (it->is_directory(file) && fs::is_regular_file(it->path() / "build.json", file))
            names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified, so sorting keeps listings and messages stable.
    std::sort(names.begin(), names.end());
    return names;
}

engine::Result<Campaign> openCampaign(const fs::path& content, std::string_view name,
                                      const GameLayer& game) {
    const auto known = campaignNames(content);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        std::string list;
        for (const auto& k : known)
            list += (list.empty() ? "" : ", ") + k;
        return engine::Failure{"unknown campaign \"" + std::string(name) + "\" in " +
                               shownPath(content / "campaigns") +
                               " (known: " + (list.empty() ? "none" : list) + ")"};
    }
    Campaign campaign{std::string(name), content / "campaigns" / std::string(name), 0, {}};
    // Without a reader the campaign still opens, with 0 levels and an empty install.
    if (game.readCampaign) {
        auto data = game.readCampaign(campaign.folder);
        if (!data) return engine::Failure{data.error()};
        campaign.levels = data->levels;
        campaign.install = std::move(data->install);
    }
    return campaign;
}

// The move is attempted whichever campaign is asked for, since the old file belongs to the default
// one.
fs::path progressFolder(const fs::path& data, std::string_view name, engine::Log& log) {
    const fs::path folder = data / std::string(name);
    const fs::path old = data / kProgressFile;
    std::error_code ec;
    if (!fs::exists(old, ec)) return folder;
    const fs::path owner = data / std::string(kDefaultCampaign) / kProgressFile;
    // This test has to precede the rename, which could replace the newer progress file.
    if (fs::exists(owner, ec)) {
        log.write("Saved progress " + shownPath(old) + " is left where it is: " + shownPath(owner) +
                  " already holds the progress of \"" + std::string(kDefaultCampaign) + "\"");
        return folder;
    }
    // The rename needs the target folder to exist; one that is already there is no error.
    fs::create_directories(owner.parent_path(), ec);
    if (!ec) fs::rename(old, owner, ec);
    if (ec) {
        // The progress stays where it is and is played from there, rather than lost.
        log.write("Saved progress " + shownPath(old) + " could not be moved to " +
                  shownPath(owner) + " (" + ec.message() + ")");
        // For the default campaign, returning data itself keeps the unmoved file in use; another
        // campaign gets its own folder as usual.
        return name == kDefaultCampaign ? data : folder;
    }
    log.write("Saved progress " + shownPath(old) + " moved to " + shownPath(owner));
    return folder;
}

}  // namespace app
