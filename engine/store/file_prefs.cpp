#include "engine/store/file_prefs.h"

#include <system_error>

#include "engine/store/durable_file.h"
#include "engine/store/prefs_json.h"

namespace engine {

namespace {
// Named integers take a few kilobytes; a file far beyond that is not ours, and reading it whole
// could take the game's memory with it.
constexpr std::uintmax_t kMaxPrefsBytes = 16u << 20;
}  // namespace

FilePrefs::FilePrefs(Log& log, std::filesystem::path folder)
    : log_(log), folder_(std::move(folder)), file_(folder_ / "prefs.json") {
    load();
}

FilePrefs::~FilePrefs() {
    save();
}

void FilePrefs::load() {
    std::error_code ec;
    const auto type = std::filesystem::status(file_, ec).type();
    if (type == std::filesystem::file_type::not_found) return;
    std::string why;
    if (ec) {
        why = ec.message();
    } else if (type != std::filesystem::file_type::regular) {
        // Reading a pipe or a device (a link to /dev/zero) would never end.
        why = "not a regular file";
    } else if (std::filesystem::file_size(file_, ec) > kMaxPrefsBytes && !ec) {
        why = "larger than 16 MiB";
    } else if (auto text = readWholeFile(file_, why)) {
        if (auto values = parsePrefs(*text, why)) {
            replaceAll(std::move(*values));
            return;
        }
    }
    unreadableWhy_ = why;
    setAside();
}

bool FilePrefs::setAside() {
    std::string why;
    const auto moved = moveAside(file_, "unreadable", why);
    if (!moved) {
        // Saving over it would lose whatever it holds, so saves wait until it can be moved.
        if (!failing_)
            log_.write("Saved progress in " + file_.string() + " was unreadable (" +
                       unreadableWhy_ + ") and could not be set aside (" + why +
                       "); starting empty, nothing is saved until it can be");
        failing_ = true;
        return false;
    }
    log_.write("Saved progress was unreadable (" + unreadableWhy_ + ") and was set aside as " +
               moved->string() + "; starting empty");
    unreadableWhy_.clear();
    failing_ = false;
    return true;
}

void FilePrefs::setInt(std::string_view key, int32_t value) {
    if (put(key, value)) changed();
}

void FilePrefs::deleteKey(std::string_view key) {
    if (remove(key)) changed();
}

void FilePrefs::changed() {
    unsaved_ = true;
    changedSinceAttempt_ = true;
}

void FilePrefs::endOfFrame() {
    if (changedSinceAttempt_) save();
}

void FilePrefs::save() {
    if (!unsaved_) return;
    changedSinceAttempt_ = false;
    if (!unreadableWhy_.empty() && !setAside()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string why = ec ? "cannot create folder " + folder_.string() + ": " + ec.message()
                         : replaceFileDurably(file_, formatPrefs(all()));
    if (why.empty()) {
        unsaved_ = false;
        failing_ = false;
        return;
    }
    if (!failing_)
        log_.write("Saved progress could not be written (" + why +
                   "); keeping it in memory and trying again at the next change");
    failing_ = true;
}

}  // namespace engine
