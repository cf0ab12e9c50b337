/*
 * Reads, replaces and renames whole files through POSIX calls and reports failures as text. A
 * replacement goes through four steps whose order carries the guarantee: write a sibling file,
 * sync it, rename it over the target, sync the folder.
 */
#include "engine/store/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Reads errno, so call it right after the failing call, before any cleanup that could overwrite
// it.
std::string lastError(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::system_category().message(errno);
}

/// Closes on every path out, so an early return cannot leak the descriptor.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    /// Closes now; close can report a failed delayed write, so its result matters.
    bool close() {
        // The member is cleared before closing so that the destructor cannot close the same number
        // again, which by then may belong to another open file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// write may accept only part of the bytes: if 4 of 10 are taken, the next round offers the
// remaining 6. An interrupted call is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string writeSynced(const std::filesystem::path& file, std::string_view bytes) {
    // O_TRUNC lets a temporary file left by an earlier crash be reused.
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return lastError("cannot create", file);
    if (!writeAll(fd.get(), bytes)) return lastError("cannot write", file);
    // The data must reach the device before the caller renames; otherwise a power cut could leave
    // the final name on an incomplete file.
    if (::fsync(fd.get()) != 0) return lastError("cannot sync", file);
    if (!fd.close()) return lastError("cannot close", file);
    return {};
}

std::string syncFolder(const std::filesystem::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return lastError("cannot open folder", folder);
    if (::fsync(fd.get()) != 0) return lastError("cannot sync folder", folder);
    return {};
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = lastError("cannot open", file);
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it comes back as an empty string
    // and not as an error.
    bytes << in.rdbuf();
    if (in.bad()) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// If only the last step, the folder sync, fails, the returned text is not empty although `file`
// already holds the new bytes.
std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temp = file;
    // Staying in the same folder keeps the rename within one file system. The name is fixed, so
    // two replacements of one file must not overlap.
    temp += ".tmp";
    if (std::string why = writeSynced(temp, bytes); !why.empty()) {
        ::unlink(temp.c_str());
        return why;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // The message is built before unlink, which may change errno.
        std::string why = lastError("cannot rename over", file);
        ::unlink(temp.c_str());
        return why;
    }
    // Without this the rename itself may not survive a power cut.
    return syncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string_view tag, std::string& why) {
    for (int n = 1;; ++n) {
        std::filesystem::path target = file;
        target += "." + std::string(tag) + "-" + std::to_string(n);
        std::error_code ec;
        // A missing target still sets `ec` in some libraries, so the type decides first.
        const auto type = std::filesystem::symlink_status(target, ec).type();
        // Links are not followed, so even a dangling link counts as a taken name. With "-1" taken,
        // the loop goes on to "-2".
        if (type != std::filesystem::file_type::not_found) {
            // An error here ends the search, since further numbers could fail the same way without
            // end.
            if (!ec) continue;
            why = "cannot inspect " + target.string() + ": " + ec.message();
            return std::nullopt;
        }
        if (::rename(file.c_str(), target.c_str()) != 0) {
            why = lastError("cannot rename", file);
            return std::nullopt;
        }
        return target;
    }
}

}  // namespace engine
