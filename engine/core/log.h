#pragma once
// The debug log: plain lines, no levels, no timestamps.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }
    /// Also hands every line to a sink (the program prints them as they come).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine
