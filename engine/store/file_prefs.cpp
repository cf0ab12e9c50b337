#include "engine/store/file_prefs.h"

#include <system_error>
#include <utility>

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
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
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
    collect();
    if (changedSinceAttempt_) handOff();
}

void FilePrefs::save() {
    collect();
    if (!unsaved_) return;
    // Unsaved with no change since and no failure means a write with the latest values is in
    // flight: waiting is enough.
    if ((changedSinceAttempt_ || failing_) && !handOff()) return;
    wait();
}

bool FilePrefs::handOff() {
    changedSinceAttempt_ = false;
    if (!unreadableWhy_.empty() && !setAside()) return false;
    std::string bytes = formatPrefs(all());
    {
        std::lock_guard lock(mutex_);
        queued_ = std::move(bytes);  // an older copy not yet taken is superseded
        queuedAs_ = ++handed_;
    }
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
    wake_.notify_one();
    return true;
}

void FilePrefs::wait() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_ == handed_; });
    }
    collect();
}

void FilePrefs::collect() {
    std::string firstFailure;
    bool latestFailed = false;
    uint64_t finished = 0;
    {
        std::lock_guard lock(mutex_);
        firstFailure = std::exchange(firstFailureWhy_, {});
        latestFailed = !finishedWhy_.empty();
        finished = finished_;
    }
    if (!firstFailure.empty() && !failing_)
        log_.write("Saved progress could not be written (" + firstFailure +
                   "); keeping it in memory and trying again at the next change");
    if (finished == 0 && firstFailure.empty()) return;  // no write has ended yet
    failing_ = latestFailed;
    if (finished == handed_ && !latestFailed && !changedSinceAttempt_) unsaved_ = false;
}

void FilePrefs::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return queued_ || stopping_; });
        if (!queued_) return;  // stopping with nothing left to write
        std::string bytes = std::move(*queued_);
        queued_.reset();
        const uint64_t as = queuedAs_;
        lock.unlock();
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        std::string why = ec ? "cannot create folder " + folder_.string() + ": " + ec.message()
                             : replaceFileDurably(file_, bytes);
        lock.lock();
        if (!why.empty() && firstFailureWhy_.empty()) firstFailureWhy_ = why;
        finishedWhy_ = std::move(why);
        // A newer copy queued meanwhile stays due; wait() watches for the last one.
        if (!queued_) finished_ = as;
        done_.notify_all();
    }
}

}  // namespace engine
