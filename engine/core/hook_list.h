#pragma once
// The components one per-frame hook calls this frame, in the order they joined the runtime. Only
// components that update now are listed, so a frame's walk is one call per entry; a component
// that stops leaves a hole until the next walk, one that starts waits in a short queue that the
// next walk merges in order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class HookList {
  public:
    /// `c` updates from now on. During a walk, one later in the order is still called this walk.
    void add(Behaviour& c);
    /// `c` no longer updates; during a walk it is skipped from now on.
    void remove(Behaviour& c);
    /// Forgets components being destroyed; call before they are freed.
    void dropDestroyed();

    /// Calls `fn` for every listed component in order.
    template <class Fn>
    void walk(Fn&& fn) {
        settle();
        walking_ = true;
        // The index lives in a register; the member is only told, for add() during a call.
        for (size_t i = 0; i < entries_.size(); ++i) {
            Behaviour* b = entries_[i].component;
            if (!b) continue;
            cursor_ = i;
            fn(*b);
        }
        walking_ = false;
    }

  private:
    struct Entry {
        uint64_t order;
        Behaviour* component;  // null: stopped since the last walk
    };
    void settle();
    std::vector<Entry>::iterator locate(uint64_t order);

    std::vector<Entry> entries_;      // ascending order
    std::vector<Behaviour*> queued_;  // started since the last walk, any order, maybe twice
    size_t holes_ = 0;
    size_t cursor_ = 0;
    bool walking_ = false;
};

}  // namespace engine
