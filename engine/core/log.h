#pragma once
// The debug log: plain lines, no levels, no timestamps. Every line goes to the sink (the program
// prints them as they come); in memory the log keeps only the latest lines, so a run of a day
// does not grow without end. Whatever reads lines() (a scenario's `expect log`, a test, a count
// of a line's occurrences) reads that window: the last kKeptLines lines, of total() written.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
  public:
    /// Lines kept in memory by default: far more than a level writes, a few megabytes at most.
    static constexpr size_t kKeptLines = 10000;

    /// Keeps the latest `kept` lines (at least 1).
    explicit Log(size_t kept = kKeptLines) : kept_(kept ? kept : 1) {}

    void write(std::string line);
    /// The latest lines, oldest first: every line while fewer than the kept number were written.
    const std::deque<std::string>& lines() const { return lines_; }
    /// Whether the line is among the kept ones.
    bool contains(std::string_view line) const;
    /// Lines written since the start, kept or not.
    uint64_t total() const { return total_; }
    /// Forgets the kept lines; total() still counts them.
    void clear() { lines_.clear(); }
    /// Also hands every line to a sink (the program prints them as they come).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    size_t kept_;
    uint64_t total_ = 0;
    std::deque<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine
