// Frame dispatch and sequence scheduling against the bare loops they stand in for. Each pair runs
// in one binary so the figures compare as ratios from one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <queue>
#include <vector>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace {

// The engine's and the bare coroutines both add one here after their wait, so each side does the
// same work on waking.
int64_t sink = 0;

// The three components each make one tiny write, so the cost of reaching them is what shows. Being
// different classes, they make the target of the virtual call change from one component to the
// next.
class Spinner : public engine::Behaviour {
    FIREBELL_TYPE(Spinner)
  public:
    int turns = 0;
    void update() override { ++turns; }
};
class Counter : public engine::Behaviour {
    FIREBELL_TYPE(Counter)
  public:
    int64_t total = 0;
    void update() override { total += 3; }
};
class Blinker : public engine::Behaviour {
    FIREBELL_TYPE(Blinker)
  public:
    bool on = false;
    void update() override { on = !on; }
};
void Spinner::describe(engine::Describe<Spinner>&) {}
void Counter::describe(engine::Describe<Counter>&) {}
void Blinker::describe(engine::Describe<Blinker>&) {}
FIREBELL_COMPONENT(Spinner)
FIREBELL_COMPONENT(Counter)
FIREBELL_COMPONENT(Blinker)

struct World {
    engine::testing::Stage stage;
    // Not owned: the components belong to objects created through stage. The raw loops call
    // through these pointers in creation order.
    std::vector<engine::Behaviour*> components;
    explicit World(int count) {
        // Three components an object, of the three classes mixed, as scenes have them.
        for (int i = 0; i < count; i += 3) {
            auto& o = stage.create("o");
            components.push_back(&o.addComponent<Spinner>());
            // These checks keep the total exact when count is not a multiple of three: 1000 gives
            // 333 full objects and one with only a Spinner.
            if (i + 1 < count) components.push_back(&o.addComponent<Counter>());
            if (i + 2 < count) components.push_back(&o.addComponent<Blinker>());
        }
        stage.frames(1);  // start them all
    }
};

void BM_FrameUpdateDispatch(benchmark::State& state) {
    // The world is built and its first frame run before the timed loop, so neither is measured.
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.stage.runtime().frame(1.0 / 60.0);
    // One item is one component in one frame, so the rate can be compared across sizes and with
    // the raw loop.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdateDispatch)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_RawVirtualUpdateLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (engine::Behaviour* b : w.components)
            b->update();
        // Makes the compiler assume the components' memory is read here, so the writes of one pass
        // cannot be merged with those of the next.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawVirtualUpdateLoop)->Arg(1000)->Arg(10000)->Arg(100000);

// Both on one world, frame and loop taking turns, so a busy machine slows them alike; the
// ratio is the frame's time over the loop's. The frame is the whole frame: update dispatch and
// the fixed cost of every engine area's hooks.
void BM_FrameOverRawLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    double frames = 0, loops = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.stage.runtime().frame(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        for (engine::Behaviour* b : w.components)
            b->update();
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        frames += frame;
        loops += std::chrono::duration<double>(t2 - t1).count();
        // Only the frame counts as the benchmark's time; the loop's time goes into the counters.
        state.SetIterationTime(frame);
    }
    // Mean loop time per iteration: 0.002 s over 1000 iterations gives 2000 ns.
    state.counters["raw_ns"] = loops / static_cast<double>(state.iterations()) * 1e9;
    // Both sums cover the same iterations, so they divide directly: 3 ms of frames over 2 ms of
    // loops gives 1.5.
    state.counters["vs_raw"] = frames / loops;
}
BENCHMARK(BM_FrameOverRawLoop)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

// ---- Sequences --------------------------------------------------------------------------------

constexpr int kRoutines = 10000;

class Waiter : public engine::Behaviour {
    FIREBELL_TYPE(Waiter)
  public:
    engine::Routine wakeOnce(double seconds) {
        co_await engine::seconds(seconds);
        ++sink;
    }
};
void Waiter::describe(engine::Describe<Waiter>&) {}
FIREBELL_COMPONENT(Waiter)

double spreadWake(int i) {
    // 7919 shares no factor with 10000, so each i below kRoutines gets its own slot, in scrambled
    // order: 1 gives 0.8919 and 2 gives 0.6838. Routines therefore do not wake in the order they
    // were started.
    return 0.1 + (i * 7919 % kRoutines) * (1.0 / kRoutines);
}  // 0.1..1.1 s

void BM_RoutinesResumeOnce(benchmark::State& state) {
    for (auto _ : state) {
        // Each routine wakes only once, so every iteration needs a new stage; building it and
        // starting the routines is kept out of the time.
        state.PauseTiming();
        engine::testing::Stage stage;
        auto& w = stage.create("w").addComponent<Waiter>();
        stage.frames(1);
        for (int i = 0; i < kRoutines; ++i)
            w.startRoutine(w.wakeOnce(spreadWake(i)));
        state.ResumeTiming();
        while (stage.runtime().scheduler().liveTasks() > 0)
            stage.runtime().frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutinesResumeOnce)->Unit(benchmark::kMillisecond);

// The reference: the same coroutines resumed from a bare min-heap of wake times.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Suspends before the body runs, so a new task must be resumed once to reach its wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the coroutine's frame after the body ends, so the handle stays valid and must be
        // destroyed by hand.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};
struct BareEntry {
    double due;
    std::coroutine_handle<> h;
    // Used by std::greater, which turns the priority queue round so that the earliest due time is
    // on top.
    bool operator>(const BareEntry& o) const { return due > o.due; }
};
struct BareScheduler {
    std::priority_queue<BareEntry, std::vector<BareEntry>, std::greater<>> heap;
    double now = 0;
};
struct BareWait {
    BareScheduler* s;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { s->heap.push({s->now + seconds, h}); }
    void await_resume() const noexcept {}
};
BareTask bareWakeOnce(BareScheduler* s, double seconds) {
    co_await BareWait{s, seconds};
    ++sink;
}

void BM_BareHeapResumeOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BareScheduler s;
        std::vector<BareTask> tasks;
        tasks.reserve(kRoutines);
        for (int i = 0; i < kRoutines; ++i) {
            tasks.push_back(bareWakeOnce(&s, spreadWake(i)));
            // Runs the task up to its wait, which pushes it on the heap while now is still 0, so
            // due equals the spread time.
            tasks.back().handle.resume();
        }
        state.ResumeTiming();
        while (!s.heap.empty()) {
            // The same step as the engine's side; the last wake, at 1.0999 s, comes on step 66.
            s.now += 1.0 / 60.0;
            while (!s.heap.empty() && s.heap.top().due <= s.now) {
                // Copied before the pop, which removes the entry that top() refers to.
                auto h = s.heap.top().h;
                s.heap.pop();
                h.resume();
            }
        }
        for (auto& t : tasks)
            t.handle.destroy();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_BareHeapResumeOnce)->Unit(benchmark::kMillisecond);

// A frame with 10,000 sequences that only wait, against an empty frame.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::testing::Stage stage;
    auto& w = stage.create("w").addComponent<Waiter>();
    stage.frames(1);
    // At 1/60 s a frame, 1e9 seconds would take 60 billion frames, so these routines stay asleep
    // throughout the measurement.
    for (int i = 0; i < state.range(0); ++i)
        w.startRoutine(w.wakeOnce(1e9));
    for (auto _ : state)
        stage.runtime().frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(0)->Arg(10000);

}  // namespace
