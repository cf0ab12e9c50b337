/*
 * Runs sequences and delayed calls from a table of reusable slots. Each wait gets a rising
 * sequence number, stored both in the task and in its queue entry, so an entry counts only while
 * the two agree and stopping a task never has to search the queues. A tick gathers what is due,
 * orders it by time and then by number, and resumes it; waits made since the frame began are left
 * for a later one. Resumed code may start, stop or wait again, so task references are looked up
 * afresh after it runs.
 */
#include "engine/flow/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float drift must never add a frame: 3 frames at 1/60 s reach a 0.05 s wait.
constexpr double kTolerance = 1e-6;
}  // namespace

void Wait::await_suspend(Routine::Handle h) {
    // The promise may belong to a nested sequence. It carries the task of the outermost one, so
    // the task stays the same while the handle to resume is the innermost.
    auto& p = h.promise();
    p.scheduler->wait(p.task, h, *this);
}

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t.used && t.root) t.root.destroy();
}

TaskId Scheduler::allocate() {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // A slot must fit in the low 24 bits of an entry's key.
        if (tasks_.size() >= kMaxSlots) return {};  // far beyond any scene; refuse, never wrap
        slot = static_cast<uint32_t>(tasks_.size());
        tasks_.emplace_back();
        // The side tables grow with tasks_, so one slot number indexes all three.
        calls_.emplace_back();
        conditions_fn_.emplace_back();
    }
    Task& t = tasks_[slot];
    t.used = true;
    ++liveCount_;
    return {slot, t.generation};
}

void Scheduler::release(uint32_t slot) {
    Task& t = tasks_[slot];
    if (t.root) t.root.destroy();
    // Field by field: rebuilding the whole task would construct two empty functions per release.
    t.root = {};
    t.waiter = {};
    if (t.isCall) calls_[slot] = nullptr;
    if (t.hasCondition) conditions_fn_[slot] = nullptr;
    t.isCall = t.hasCondition = false;
    t.interval = 0;
    // Numbers start at 1, so no queued entry can match a free slot.
    t.waitSeq = 0;
    t.used = t.running = t.stopRequested = false;
    // Ids handed out for this use of the slot stop matching, even once the slot is taken again.
    ++t.generation;
    free_.push_back(slot);
    --liveCount_;
}

bool Scheduler::alive(TaskId id) const {
    return id.slot < tasks_.size() && tasks_[id.slot].used &&
           tasks_[id.slot].generation == id.generation;
}

TaskId Scheduler::start(Routine routine) {
    if (!routine) return {};
    const TaskId id = allocate();
    if (!id.valid()) return {};
    Task& t = tasks_[id.slot];
    t.root = routine.release();
    t.root.promise().scheduler = this;
    t.root.promise().task = id;
    // Marks the task so that a stop() from inside only sets a flag; destroying a coroutine while
    // it executes is undefined.
    t.running = true;
    t.root.resume();
    // Indexed again because the sequence may have started others and made tasks_ reallocate.
    tasks_[id.slot].running = false;
    finishIfDone(id.slot);
    // If the sequence ended without waiting, its slot is already released and this id is no longer
    // alive.
    return id;
}

TaskId Scheduler::call(std::function<void()> fn, double delay, double interval) {
    const TaskId id = allocate();
    if (!id.valid()) return {};
    Task& t = tasks_[id.slot];
    t.isCall = true;
    calls_[id.slot] = std::move(fn);
    t.interval = interval;
    // A negative delay counts as zero. Even then, a call made during a tick runs in a later frame
    // at the earliest.
    scaled_.push(entry(id.slot, clock_.gameTime + std::max(0.0, delay)));
    return id;
}

void Scheduler::stop(TaskId id) {
    if (!alive(id)) return;
    Task& t = tasks_[id.slot];
    if (t.running) {
        t.stopRequested = true;
        return;
    }
    release(id.slot);
}

// Stamping the new number on the task makes its earlier entry stale, so a task has at most one
// live entry. Number 5 in slot 3 gives the key 5 * 16777216 + 3 = 83886083, which sorts by number
// before slot.
Scheduler::Entry Scheduler::entry(uint32_t slot, double due) {
    const uint64_t seq = seq_++;
    tasks_[slot].waitSeq = seq;
    return {due, (seq << kSlotBits) | slot};
}

void Scheduler::wait(TaskId id, Routine::Handle waiter, Wait& w) {
    if (!alive(id)) return;
    Task& t = tasks_[id.slot];
    t.waiter = waiter;
    switch (w.kind) {
        case WaitKind::ScaledTime:
            scaled_.push(entry(id.slot, clock_.gameTime + std::max(0.0, w.seconds)));
            break;
        case WaitKind::RealTime:
            real_.push(entry(id.slot, clock_.realTime + std::max(0.0, w.seconds)));
            break;
        case WaitKind::NextFrame:
            nextFrame_.push_back(entry(id.slot, clock_.gameTime));
            break;
        case WaitKind::PhysicsStep:
            physics_.push_back(entry(id.slot, clock_.gameTime));
            break;
        case WaitKind::Condition:
            t.hasCondition = true;
            // Taken, not copied: the awaitable ends with the co_await expression.
            conditions_fn_[id.slot] = std::move(w.condition);
            conditions_.push_back(entry(id.slot, clock_.gameTime));
            break;
    }
}

bool Scheduler::current(const Entry& e) const {
    if (e.slot() >= tasks_.size()) return false;
    const Task& t = tasks_[e.slot()];
    return t.used && t.waitSeq == e.seq();
}

void Scheduler::finishIfDone(uint32_t slot) {
    Task& t = tasks_[slot];
    if (!t.used) return;
    // The root decides, not the waiter: a nested sequence that ends passes control to its parent,
    // and the task goes on.
    if (t.stopRequested || (t.root && t.root.done())) release(slot);
}

void Scheduler::run(const Entry& e) {
    // An earlier entry of the same batch may have stopped this task.
    if (!current(e)) return;
    Task& t = tasks_[e.slot()];
    if (t.isCall) {
        // Copy first: the call may stop itself or start others, which can move the tables.
        auto fn = calls_[e.slot()];
        const double interval = t.interval;
        t.running = true;
        fn();
        Task& after = tasks_[e.slot()];
        after.running = false;
        if (after.stopRequested || interval <= 0) {
            release(e.slot());
        } else {
            // Counted from the planned time, so lateness does not add up: due at 1.0 with interval
            // 0.1 but run at 1.5, the next is due at 1.1. Its new number holds it for a later
            // frame, so a late call catches up one run per frame.
            scaled_.push(entry(e.slot(), e.due + interval));
        }
        return;
    }
    resume(e.slot());
}

void Scheduler::resume(uint32_t slot) {
    Task& t = tasks_[slot];
    // The waiter and condition are cleared before resuming, because the sequence may store new
    // ones in the same slot; clearing afterwards would erase them.
    auto waiter = std::exchange(t.waiter, {});
    if (t.hasCondition) {
        conditions_fn_[slot] = nullptr;
        t.hasCondition = false;
    }
    t.running = true;
    waiter.resume();
    tasks_[slot].running = false;
    finishIfDone(slot);
}

// Stamps a number but queues nothing, so no tick finds the task. A dead id gives a result that
// parked() rejects.
Scheduler::Parked Scheduler::park(TaskId id, Routine::Handle waiter) {
    if (!alive(id)) return {};
    Task& t = tasks_[id.slot];
    t.waiter = waiter;
    const uint64_t seq = seq_++;
    t.waitSeq = seq;
    return {id, seq};
}

bool Scheduler::parked(const Parked& p) const {
    if (!alive(p.task)) return false;
    const Task& t = tasks_[p.task.slot];
    // Resuming empties the waiter but leaves the number, so both must be tested.
    return t.waitSeq == p.seq && t.waiter;
}

void Scheduler::wake(const Parked& p) {
    // A running task is not waiting, whatever its bookkeeping says.
    if (!parked(p) || tasks_[p.task.slot].running) return;
    resume(p.task.slot);
}

void Scheduler::collectDue(Heap& heap, double now, double key, std::vector<Entry>& due) {
    held_.clear();
    while (!heap.empty() && heap.top().due <= now + kTolerance) {
        Entry e = heap.top();
        heap.pop();
        if (!current(e)) continue;
        if (e.seq() >= frameSeq_) {
            // Set aside until the loop ends; pushed back at once, it would come straight to the
            // top again.
            held_.push_back(e);  // began this frame: due in a later one
            continue;
        }
        // Real-time entries cannot be compared with game time, so they take the current game time
        // as their due time. A negative key keeps the entry's own time, which repeating calls
        // build on.
        if (key >= 0) e.due = key;
        due.push_back(e);
    }
    for (auto& e : held_)
        heap.push(e);
}

void Scheduler::tick(const SchedulerClock& clock) {
    setClock(clock);
    if (real_.empty() && nextFrame_.empty() && conditions_.empty()) {
        // Only timed waits and calls: the heap already yields them in order, so run as we pop.
        held_.clear();
        while (!scaled_.empty() && scaled_.top().due <= clock.gameTime + kTolerance) {
            const Entry e = scaled_.top();
            scaled_.pop();
            if (!current(e)) continue;
            if (e.seq() >= frameSeq_) {
                held_.push_back(e);  // began this frame: due in a later one
                continue;
            }
            run(e);
        }
        for (auto& e : held_)
            scaled_.push(e);
        return;
    }
    scratch_.clear();
    collectDue(scaled_, clock.gameTime, -1, scratch_);
    collectDue(real_, clock.realTime, clock.gameTime, scratch_);

    // Compacts the list in place: ready entries go to scratch_, stale ones vanish and the rest
    // keep their order. Conditions are tested here, before any task of this tick resumes.
    auto takeList = [&](std::vector<Entry>& list, bool conditional) {
        size_t keep = 0;
        for (auto& e : list) {
            if (!current(e)) continue;
            bool ready = e.seq() < frameSeq_;
            if (ready && conditional) {
                const Task& t = tasks_[e.slot()];
                ready = !t.hasCondition || conditions_fn_[e.slot()]();
            }
            if (ready) {
                Entry d = e;
                d.due = clock.gameTime;
                scratch_.push_back(d);
            } else {
                list[keep++] = e;
            }
        }
        list.resize(keep);
    };
    // Entries may be added while we run; take the lists as they are now.
    std::vector<Entry> frames, conds;
    frames.swap(nextFrame_);
    conds.swap(conditions_);
    takeList(frames, false);
    takeList(conds, true);
    for (auto& e : frames)
        nextFrame_.push_back(e);
    for (auto& e : conds)
        conditions_.push_back(e);

    // The scaled heap alone yields entries in order; only a mix needs sorting.
    auto before = [](const Entry& a, const Entry& b) {
        // At game time 1.02, a wait due at 1.0 runs before a next-frame wait, which counts as due
        // at 1.02. Equal times run in the order the waits were made.
        return a.due != b.due ? a.due < b.due : a.key < b.key;
    };
    if (!std::is_sorted(scratch_.begin(), scratch_.end(), before))
        std::sort(scratch_.begin(), scratch_.end(), before);
    std::vector<Entry> due;
    due.swap(scratch_);
    for (const auto& e : due)
        run(e);
    due.clear();
    // Gives the buffer back so its capacity serves the next tick.
    scratch_.swap(due);
}

void Scheduler::takePhysicsWaiters() {
    physicsDue_.insert(physicsDue_.end(), physics_.begin(), physics_.end());
    physics_.clear();
}

void Scheduler::tickPhysics() {
    std::vector<Entry> list;
    // There is no frame test here, so a sequence can pass several physics steps within one frame.
    list.swap(physicsDue_);
    for (const auto& e : list)
        run(e);
}

}  // namespace engine
