#pragma once
// Keeps every waiting sequence and delayed call and resumes them when due. Scaled and real waits
// sit in min-heaps, so a frame in which nothing is due costs a look at the top of each heap.
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/flow/routine.h"

namespace engine {

/// The clock values the scheduler reads each frame.
struct SchedulerClock {
    double gameTime = 0;  // scaled seconds since start
    double realTime = 0;  // real seconds since start
    uint64_t frame = 0;
};

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Starts a sequence: it runs at once up to its first wait.
    TaskId start(Routine routine);
    /// Schedules a call after `delay` scaled seconds; with `interval` > 0 it repeats.
    TaskId call(std::function<void()> fn, double delay, double interval = 0);
    /// Stops a sequence or drops a call. Stopping a running sequence from inside itself takes
    /// effect when it next waits.
    void stop(TaskId id);
    bool alive(TaskId id) const;

    /// Runs everything due in this frame (after update).
    void tick(const SchedulerClock& clock);
    /// A physics step's simulation begins: the sequences waiting for a step until now are the
    /// ones its end resumes. A wait made later (in a contact hook of this step, or by a sequence
    /// resumed at its end) waits for the following step.
    void takePhysicsWaiters();
    /// Resumes the sequences taken for the step that just ended (after its contact hooks).
    void tickPhysics();

    void setClock(const SchedulerClock& clock) {
        if (clock.frame != clock_.frame) frameSeq_ = seq_;
        clock_ = clock;
    }
    const SchedulerClock& clock() const { return clock_; }
    size_t liveTasks() const { return liveCount_; }

    // Used by the awaitables.
    void wait(TaskId id, Routine::Handle waiter, Wait& w);

    /// A sequence waiting for something outside the scheduler (a tween) to resume it.
    struct Parked {
        TaskId task;
        uint64_t seq = 0;
    };
    /// Parks the waiting sequence of a task until wake(); nothing else resumes it.
    Parked park(TaskId id, Routine::Handle waiter);
    /// Whether a parked sequence still waits there (not stopped, not resumed since).
    bool parked(const Parked& p) const;
    /// Resumes a parked sequence now, within the caller. A sequence stopped meanwhile (its
    /// component destroyed or switched off) or already resumed is left alone, so a late wake
    /// never touches a freed coroutine.
    void wake(const Parked& p);

  private:
    // Compact, so resuming many sequences stays in cache; the callbacks of delayed calls and
    // conditions live in side tables indexed by the same slot.
    struct Task {
        uint32_t generation = 0;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
        bool isCall = false;
        bool hasCondition = false;
        Routine::Handle root;
        Routine::Handle waiter;
        uint64_t waitSeq = 0;  // seq of the task's live queue entry; older entries are stale
        double interval = 0;   // repeating calls
    };
    // Kept small: the heaps move entries around on every push and pop.
    // Sixteen bytes: the wake time, then the entry's sequence number (unique and rising; entries
    // made this frame have seq >= frameSeq_) above its task slot, so one integer orders ties.
    static constexpr int kSlotBits = 24;
    static constexpr uint32_t kMaxSlots = 1u << kSlotBits;
    struct Entry {
        double due;
        uint64_t key;
        uint64_t seq() const { return key >> kSlotBits; }
        uint32_t slot() const { return static_cast<uint32_t>(key & (kMaxSlots - 1)); }
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : key > o.key; }
    };
    using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    TaskId allocate();
    void release(uint32_t slot);
    bool current(const Entry& e) const;
    Entry entry(uint32_t slot, double due);
    void run(const Entry& e);
    void resume(uint32_t slot);
    void finishIfDone(uint32_t slot);
    void collectDue(Heap& heap, double now, double key, std::vector<Entry>& due);

    std::vector<Task> tasks_;
    std::vector<std::function<void()>> calls_;
    std::vector<std::function<bool()>> conditions_fn_;
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
    Heap scaled_, real_;
    std::vector<Entry> nextFrame_, physics_, conditions_;
    std::vector<Entry> physicsDue_;  // waiting for the end of the step being simulated
    std::vector<Entry> scratch_, held_;
    uint64_t seq_ = 1;
    uint64_t frameSeq_ = 0;  // first seq of the current frame
    SchedulerClock clock_;
};

}  // namespace engine
