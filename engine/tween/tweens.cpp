#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/reflect/message.h"
#include "engine/tween/channel.h"

namespace engine {

namespace {

// Float frame times summed over a second drift by a few ulps; without slack a 1 s tween at
// 60 frames per second could take a 61st frame. Same slack as the scheduler's waits.
constexpr double kTolerance = 1e-6;

size_t kindIndex(TweenKind kind) {
    return static_cast<size_t>(kind);
}

// Negative and NaN durations, speeds and delays count as 0.
float nonNegative(float v) {
    return v > 0 ? v : 0;
}

}  // namespace

// ---- Requests ---------------------------------------------------------------------------------

EaseFunction Tweens::resolveEase(const std::string& name) {
    if (EaseFunction fn = findEase(name)) return fn;
    // Once per name: a request repeated every frame must not flood the log.
    if (std::find(unknownEases_.begin(), unknownEases_.end(), name) == unknownEases_.end()) {
        unknownEases_.push_back(name);
        runtime_.log().write("unknown tween ease \"" + name + "\", playing linear");
    }
    return findEase("linear");
}

bool Tweens::identical(size_t index, const TweenRequest& r, EaseFunction ease,
                       const Ref<GameObject>& receiver) const {
    const Tween& t = tweens_[index];
    const Detail& d = details_[index];
    const TweenOptions& o = r.options;
    // Only the named axes of the target count: the others are never read.
    return t.axis == r.axis && t.local == r.local && tweening::span(t.to, r.to, t.axis) == 0 &&
           t.loop == o.loop && t.ease == ease && d.duration == nonNegative(r.duration) &&
           d.speed == nonNegative(o.speed) && d.delay == nonNegative(o.delay) &&
           d.onComplete == o.onComplete && d.onCompleteTarget == receiver;
}

Tweens::~Tweens() {
    // Handles outlive the service; their tweens are over, though nobody is woken any more.
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (!tweens_[i].dead && details_[i].ticket) details_[i].ticket->end = TweenEnd::Killed;
}

TweenHandle Tweens::request(const TweenRequest& r) {
    GameObject* object = r.target.get();
    if (!object || object->destroying()) return {};
    const EaseFunction ease = resolveEase(r.options.ease);
    const Ref<GameObject>& receiver =
        r.options.onCompleteTarget ? r.options.onCompleteTarget : r.target;

    Quaternion written{0, 0, 0, 0};
    Vector3 writtenEuler{0, 0, 0};
    int32_t& slot = slots_[object].at[kindIndex(r.kind)];
    if (slot >= 0) {
        const auto old = static_cast<size_t>(slot);
        const Tween& current = tweens_[old];
        if (!current.dead && current.alive() == object) {
            // Before anything is copied: a request repeated every frame should cost little, and
            // one repeated while its tween waits out its delay must not put the start off.
            if (identical(old, r, ease, receiver)) return {details_[old].ticket, false};
            // A replaced rotation hands over its Euler angles: sent back to 0 half way through
            // a 1080 spin, an object unwinds from 540 rather than from the 180 it reads as.
            if (current.began) {
                written = details_[old].written;
                writtenEuler = details_[old].writtenEuler;
            }
        }
        // The slot is overwritten below. One left by an object that died at this address holds
        // a tween that nothing replaced: its object is gone.
        retire(old, current.alive() == object ? TweenEnd::Replaced : TweenEnd::Killed);
    }

    const float delay = nonNegative(r.options.delay);
    slot = static_cast<int32_t>(tweens_.size());
    tweens_.push_back(Tween{.object = object,
                            .life = object->lifeline(),
                            .ease = ease,
                            .from = {0, 0, 0},
                            .to = r.to,
                            .start = runtime_.time().time + delay,
                            .duration = nonNegative(r.duration),
                            .rate = 0,
                            .kind = r.kind,
                            .axis = r.axis,
                            .loop = r.options.loop,
                            .local = r.local,
                            .began = false,
                            .dead = false});
    details_.push_back(Detail{.duration = nonNegative(r.duration),
                              .speed = nonNegative(r.options.speed),
                              .delay = delay,
                              .onComplete = r.options.onComplete,
                              .onCompleteTarget = receiver,
                              .written = written,
                              .writtenEuler = writtenEuler,
                              .ticket = std::make_shared<tweening::Ticket>()});
    details_.back().ticket->target = object;
    ++live_;
    return {details_.back().ticket, true};
}

int32_t Tweens::find(const GameObject& object, TweenKind kind) const {
    auto it = slots_.find(&object);
    if (it == slots_.end()) return -1;
    const int32_t i = it->second.at[kindIndex(kind)];
    if (i < 0) return -1;
    const Tween& t = tweens_[static_cast<size_t>(i)];
    return !t.dead && t.alive() == &object ? i : -1;
}

void Tweens::stop(const GameObject& object) {
    for (TweenKind kind : {TweenKind::Move, TweenKind::Scale, TweenKind::Rotate})
        stop(object, kind);
}

void Tweens::stop(const GameObject& object, TweenKind kind) {
    if (const int32_t i = find(object, kind); i >= 0)
        release(static_cast<size_t>(i), TweenEnd::Killed);
}

bool Tweens::isRunning(const GameObject& object, TweenKind kind) const {
    const int32_t i = find(object, kind);
    if (i < 0) return false;
    const GameObject* target = tweens_[static_cast<size_t>(i)].alive();
    return target && !target->destroying();
}

// ---- Bookkeeping ------------------------------------------------------------------------------

void Tweens::retire(size_t index, TweenEnd end) {
    Tween& t = tweens_[index];
    if (t.dead) return;
    t.dead = true;
    --live_;
    dead_.push_back(static_cast<uint32_t>(index));
    const std::shared_ptr<tweening::Ticket>& ticket = details_[index].ticket;
    ticket->end = end;
    // A landing wakes its waiters itself, in the walk.
    if (end != TweenEnd::Completed && !ticket->waiters.empty()) ended_.push_back(ticket);
}

void Tweens::release(size_t index, TweenEnd end) {
    retire(index, end);
    auto it = slots_.find(tweens_[index].object);
    if (it == slots_.end()) return;
    int32_t& slot = it->second.at[kindIndex(tweens_[index].kind)];
    if (slot == static_cast<int32_t>(index)) slot = -1;
    if (std::all_of(it->second.at.begin(), it->second.at.end(), [](int32_t s) { return s < 0; }))
        slots_.erase(it);
}

void Tweens::compact() {
    if (dead_.empty()) return;
    // From the back, so the last element moved into a hole is always a live one.
    std::sort(dead_.begin(), dead_.end(), std::greater<>());
    for (const uint32_t hole : dead_) {
        const size_t last = tweens_.size() - 1;
        if (hole != last) {
            tweens_[hole] = std::move(tweens_[last]);
            details_[hole] = std::move(details_[last]);
            auto it = slots_.find(tweens_[hole].object);
            if (it != slots_.end()) {
                int32_t& slot = it->second.at[kindIndex(tweens_[hole].kind)];
                if (slot == static_cast<int32_t>(last)) slot = static_cast<int32_t>(hole);
            }
        }
        tweens_.pop_back();
        details_.pop_back();
    }
    dead_.clear();
}

// ---- Stepping ---------------------------------------------------------------------------------

void Tweens::begin(size_t index, Transform& tr, double now) {
    Tween& t = tweens_[index];
    Detail& d = details_[index];
    t.began = true;
    t.start = std::min(t.start, now);  // within the tolerance: not a hair in the future
    if (t.kind == TweenKind::Rotate) {
        const Quaternion q = tweening::rotation(tr, t.local);
        if (q != d.written) {
            d.written = q;
            d.writtenEuler = tweening::read(tr, t.kind, t.local);
        }
        t.from = d.writtenEuler;
    } else {
        t.from = tweening::read(tr, t.kind, t.local);
    }
    if (d.speed > 0) t.duration = tweening::span(t.from, t.to, t.axis) / d.speed;
    t.rate = t.duration > 0 ? 1 / t.duration : 0;
}

Vector3 Tweens::valueAt(const Tween& t, float progress) {
    return t.from + (t.to - t.from) * t.ease(progress);
}

inline void Tweens::place(size_t index, Transform& tr, const Vector3& value) {
    const Tween& t = tweens_[index];
    // The common case first, without the generic read-merge-write.
    if (t.axis == TweenAxis::All && t.kind == TweenKind::Move && t.local)
        return tr.setLocalPosition(value);
    placeAny(index, tr, value);
}

void Tweens::placeAny(size_t index, Transform& tr, const Vector3& value) {
    const Tween& t = tweens_[index];
    if (t.kind == TweenKind::Rotate) return turn(index, tr, value);
    if (t.axis == TweenAxis::All) return tweening::write(tr, t.kind, t.local, value);
    tweening::write(tr, t.kind, t.local,
                    tweening::merge(tweening::read(tr, t.kind, t.local), value, t.axis));
}

void Tweens::turn(size_t index, Transform& tr, const Vector3& value) {
    const Tween& t = tweens_[index];
    Detail& d = details_[index];
    Vector3 euler = value;
    if (t.axis != TweenAxis::All) {
        const Quaternion q = tweening::rotation(tr, t.local);
        const Vector3 current =
            q == d.written ? d.writtenEuler : tweening::read(tr, t.kind, t.local);
        euler = tweening::merge(current, value, t.axis);
    }
    tweening::write(tr, t.kind, t.local, euler);
    d.written = tweening::rotation(tr, t.local);
    d.writtenEuler = euler;
}

void Tweens::finish(size_t index) {
    Detail& d = details_[index];
    const std::string operation = std::move(d.onComplete);
    const Ref<GameObject> receiver = d.onCompleteTarget;
    const std::shared_ptr<tweening::Ticket> ticket = d.ticket;
    release(index, TweenEnd::Completed);
    // The operation and the waiters may request, stop or destroy anything, this object's tweens
    // included.
    if (!operation.empty())
        if (GameObject* o = receiver.get(); o && !o->destroying()) sendMessage(*o, operation);
    wake(*ticket);
}

void Tweens::wake(tweening::Ticket& ticket) {
    // Taken first: a woken sequence may wait on this ticket's tween again (and not be kept).
    std::vector<tweening::Ticket::Waiter> waiters;
    waiters.swap(ticket.waiters);
    for (const tweening::Ticket::Waiter& w : waiters)
        w.scheduler->wake(w.parked);
}

void Tweens::wakeEnded() {
    // Those that end while these run (a woken sequence replacing a tween) wait for the next phase,
    // so two sequences replacing each other's tweens cannot keep one frame going for ever.
    std::vector<std::shared_ptr<tweening::Ticket>> ended;
    ended.swap(ended_);
    for (const auto& ticket : ended)
        wake(*ticket);
}

void Tweens::step() {
    // Elapsed time is the game clock minus the start, so the walk writes nothing of its own while
    // tweens play, and a frozen clock freezes them. The clock already reads the frame's time when
    // a request is made during the frame, so that frame never counts towards the tween.
    const double now = runtime_.time().time;
    // Tweens requested during the walk (by completion calls) join after it.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) continue;
        GameObject* object = t.alive();
        if (!object) {
            release(i, TweenEnd::Killed);
            continue;
        }
        Transform& tr = object->transform();
        if (!t.began) {
            if (now < t.start - kTolerance) continue;
            begin(i, tr, now);
        }
        double elapsed = now - t.start;

        if (t.loop == TweenLoop::None) {
            if (elapsed + kTolerance < t.duration) {
                place(i, tr, valueAt(t, static_cast<float>(elapsed) * t.rate));
                continue;
            }
            // Checked only here: one more step of an object marked for destruction is harmless,
            // a completion call on its behalf is not.
            if (object->destroying()) {
                release(i, TweenEnd::Killed);
                continue;
            }
            place(i, tr, t.to);
            finish(i);  // t may dangle from here on
            continue;
        }
        if (t.duration <= 0) {  // a loop without length holds its target
            place(i, tr, t.to);
            continue;
        }
        const double cycle = t.loop == TweenLoop::PingPong ? 2.0 * t.duration : t.duration;
        if (elapsed >= cycle) {
            t.start += std::floor(elapsed / cycle) * cycle;
            elapsed = now - t.start;
        }
        const double phase = elapsed > t.duration ? cycle - elapsed : elapsed;
        place(i, tr, valueAt(t, static_cast<float>(phase) * t.rate));
    }
    compact();
    wakeEnded();
}

Tweens& installTweens(Runtime& runtime) {
    if (Tweens* installed = runtime.service<Tweens>()) return *installed;
    Tweens& tweens = runtime.provide(std::make_unique<Tweens>(runtime));
    runtime.onPhase(Phase::Tweens, [&tweens] { tweens.step(); });
    return tweens;
}

}  // namespace engine
