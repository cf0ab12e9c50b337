// 10,000 eased position tweens per frame through the tween service and the frame loop, against
// hand-written loops doing the same lerp and curve over the same transforms: one with a start
// and length per tween (the same job), one with all tweens in lockstep (the floor). Read the
// ratios from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kDuration = 1e6f;  // never lands during a run

struct Field {
    engine::Runtime runtime;
    std::vector<engine::Transform*> transforms;
    std::vector<engine::Vector3> from;
    std::vector<engine::Vector3> to;

    Field() {
        for (int i = 0; i < kTweens; ++i) {
            const auto f = static_cast<float>(i);
            engine::GameObject& o = runtime.createObject("Box");
            from.emplace_back(f, 0, -f);
            to.emplace_back(-f, f, f);
            o.transform().setLocalPosition(from.back());
            transforms.push_back(&o.transform());
        }
    }
};

void requestAll(Field& field, engine::Tweens& tweens) {
    for (int i = 0; i < kTweens; ++i)
        tweens.request({.target = &field.transforms[i]->gameObject(),
                        .kind = engine::TweenKind::Move,
                        .local = true,
                        .to = field.to[i],
                        .duration = kDuration,
                        .options = {.ease = "easeOutQuad"}});
}

void TweenService(benchmark::State& state) {
    Field field;
    engine::Tweens& tweens = engine::installTweens(field.runtime);
    requestAll(field, tweens);
    field.runtime.frame(kFrameSeconds);  // every tween begins
    for (auto _ : state)
        field.runtime.frame(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenService)->Unit(benchmark::kMicrosecond);

// The same job written by hand: each tween its own start and length, as a tween system needs.
void TweenReferenceLoop(benchmark::State& state) {
    Field field;
    const engine::EaseFunction ease = engine::findEase("easeOutQuad");
    std::vector<double> start(kTweens, 0.0);
    std::vector<float> rate(kTweens, 1 / kDuration);
    double now = 0;
    for (auto _ : state) {
        now += kFrameSeconds;
        for (int i = 0; i < kTweens; ++i) {
            const float t = std::min(static_cast<float>(now - start[i]) * rate[i], 1.0f);
            field.transforms[i]->setLocalPosition(field.from[i] +
                                                  (field.to[i] - field.from[i]) * ease(t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenReferenceLoop)->Unit(benchmark::kMicrosecond);

// The floor: every tween in lockstep, one progress for all.
void TweenReferenceLockstep(benchmark::State& state) {
    Field field;
    const engine::EaseFunction ease = engine::findEase("easeOutQuad");
    double now = 0;
    for (auto _ : state) {
        now += kFrameSeconds;
        const auto t = static_cast<float>(now / kDuration);
        for (int i = 0; i < kTweens; ++i)
            field.transforms[i]->setLocalPosition(field.from[i] +
                                                  (field.to[i] - field.from[i]) * ease(t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenReferenceLockstep)->Unit(benchmark::kMicrosecond);

// A looping request repeated every frame by 10,000 objects: all dropped as identical.
void TweenRepeatedRequests(benchmark::State& state) {
    Field field;
    engine::Tweens& tweens = engine::installTweens(field.runtime);
    requestAll(field, tweens);
    field.runtime.frame(kFrameSeconds);
    for (auto _ : state) {
        requestAll(field, tweens);
        field.runtime.frame(kFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TweenRepeatedRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
