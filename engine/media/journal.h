#pragma once
// A bounded record of what a component was asked to do, oldest first. Tests read it back in order;
// the bound keeps a long run (a parameter set every frame for an hour) from growing without end.
#include <cstddef>
#include <deque>

namespace engine {

template <class T>
class Journal {
  public:
    /// How many entries are kept; older ones are dropped first.
    static constexpr size_t kLimit = 4096;

    void add(T entry) {
        if (entries_.size() == kLimit) entries_.pop_front();
        entries_.push_back(std::move(entry));
        ++total_;
    }
    void clear() { entries_.clear(); }

    const std::deque<T>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const T& back() const { return entries_.back(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    /// Entries ever added, including dropped and cleared ones.
    size_t total() const { return total_; }

  private:
    std::deque<T> entries_;
    size_t total_ = 0;
};

}  // namespace engine
