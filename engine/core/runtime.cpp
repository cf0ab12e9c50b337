/*
 * Drives the game frame by frame and carries objects from creation to destruction. A frame turns
 * real seconds into scaled time, then runs hooks, starts, physics, updates, sequences and GUI in a
 * fixed order. Added, copied and loaded components take one path: tracked first, then woken,
 * enabled and queued for start, and they join the per-frame lists only once started. Destroy
 * requests gather in queues that are emptied at the end of a frame and before a scene change, so
 * unlinking and freeing happen at known points.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

#include "engine/reflect/type_info.h"

namespace engine {

namespace {
// Slack in seconds for rounding in the physics accumulator: frame times that add up to
// 0.0199999999999 still count as a full step of 0.02.
constexpr double kStepTolerance = 1e-9;
}

Runtime::Runtime()
    : scene_(std::make_unique<Scene>("Untitled", -1)), kept_(std::make_unique<Scene>("Kept", -1)) {
    scene_->runtime_ = this;
    kept_->runtime_ = this;
}

// Shutdown hooks run while scenes and services still exist, and the scenes go before the services
// because an onDestroy may look one up. The plain pointers in slots_ are cleared before their
// owners, so service() reads null while the services are being freed.
Runtime::~Runtime() {
    shutdown();
    tearDown(std::move(scene_));
    tearDown(std::move(kept_));
    slots_.clear();
    services_.clear();
}

// serviceSlot<T>() calls this once per type and keeps the number. The counter is shared by the
// whole process, so a runtime that provides only some of the types has null gaps in slots_. It is
// atomic because two types may be asked for first on different threads.
size_t Runtime::newServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// The flag is set before the hooks run, so they run once even when a hook calls this again or the
// destructor follows an explicit call. The scenes stay up until the destructor.
void Runtime::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    runHooks(Phase::Shutdown);
}

// ---- The frame --------------------------------------------------------------------------------

void Runtime::syncSchedulerClock() {
    scheduler_.setClock({time_.time, time_.realtimeSinceStartup, time_.frameCount});
}

void Runtime::track(Behaviour& c) {
    // Only classes that override a per-frame hook join its list, so a frame costs nothing for
    // components that never asked for it; they join once they update (refreshUpdating).
    c.hooks_ = c.typeInfo().frameHooks;
    // Numbers only grow, so of two components the one tracked earlier has the lower number,
    // whichever of them starts updating first.
    c.order_ = nextOrder_++;
}

// Returning when nothing changes keeps a component from being listed twice and the count exact.
// The lists are chosen by hooks_, so track must have run before. A component with both update and
// lateUpdate joins two lists but raises the count by one.
void Runtime::setUpdating(Behaviour& c, bool on) {
    if (c.updating_ == on) return;
    c.updating_ = on;
    const uint8_t hooks = c.hooks_;
    auto apply = [&](HookList& list) { on ? list.add(c) : list.remove(c); };
    if (hooks & TypeInfo::kFixedUpdate) apply(fixedList_);
    if (hooks & TypeInfo::kUpdate) {
        apply(updateList_);
        on ? ++updatingCount_ : --updatingCount_;
    }
    if (hooks & TypeInfo::kLateUpdate) apply(lateList_);
    if (hooks & TypeInfo::kOnGui) apply(guiList_);
}

// Belongs between marking components as destroyed and freeing their memory; both flushDestroys and
// tearDown keep that order.
void Runtime::untrackDestroyed() {
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &guiList_})
        list->dropDestroyed();
}

void Runtime::frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.unscaledDeltaTime = static_cast<float>(realSeconds);
    // The cap applies after scaling and only to scaled time. With a maximum of 0.1, a frame of 0.5
    // real seconds moves time by 0.1 and realtimeSinceStartup by 0.5, which also bounds the
    // physics steps one long frame can cause.
    const double scaled = std::min<double>(realSeconds * time_.timeScale, time_.maximumDeltaTime);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;
    time_.realtimeSinceStartup += realSeconds;
    ++time_.frameCount;
    syncSchedulerClock();

    // Laps carry no name, only their position, so the calls below must keep their order and
    // number. The flag is true on one frame in four: counts 1, 5, 9 and so on.
    FrameStopwatch watch(frameTimes_, (time_.frameCount & 3) == 1);
    runHooks(Phase::SceneLoads);
    watch.lap();
    runStarts();
    watch.lap();
    physicsAccumulator_ += scaled;
    runPhysics();
    watch.lap();
    runHooks(Phase::Input);
    watch.lap();
    updateList_.walk([](Behaviour& b) { b.update(); });
    watch.lap();
    scheduler_.tick(scheduler_.clock());
    watch.lap();
    runHooks(Phase::Tweens);
    watch.lap();
    lateList_.walk([](Behaviour& b) { b.lateUpdate(); });
    watch.lap();
    gui_.clear();
    guiList_.walk([this](Behaviour& b) { b.onGUI(gui_); });
    watch.lap();
    // Destroys are settled before the EndOfFrame hooks, so those hooks no longer meet objects
    // destroyed during this frame.
    flushDestroys();
    runHooks(Phase::EndOfFrame);
    watch.lap();
}

void Runtime::advance(double seconds, double frameSeconds) {
    if (frameSeconds <= 0) return;
    // Rounded to the nearest whole frame, so a quotient of 59.9999 still gives 60. Asking for 0.04
    // seconds at 1/60 gives 2.4, hence 2 frames; a negative time gives none.
    const long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames; ++i)
        frame(frameSeconds);
}

// Spends the gathered time in whole steps and leaves the rest for later frames: with a step of
// 0.02 and 0.05 gathered, two steps run and 0.01 remains.
void Runtime::runPhysics() {
    const double step = time_.fixedDeltaTime;
    // A step of zero would never use up the accumulator and the loop would not end.
    if (step <= 0) return;
    const float frameDelta = time_.deltaTime;
    while (physicsAccumulator_ + kStepTolerance >= step) {
        physicsAccumulator_ -= step;
        ++time_.physicsSteps;
        // During a step deltaTime reads as the step's length, for fixedUpdate and the hooks alike;
        // the frame's own value is put back after the loop.
        time_.deltaTime = static_cast<float>(step);
        fixedList_.walk([](Behaviour& b) { b.fixedUpdate(); });
        scheduler_.takePhysicsWaiters();
        for (size_t i = 0; i < physicsHooks_.size(); ++i)
            physicsHooks_[i](static_cast<float>(step));
        scheduler_.tickPhysics();
    }
    // The tolerance lets a step run a hair early, which leaves a tiny negative rest; it is dropped
    // here rather than carried over.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    time_.deltaTime = frameDelta;
}

void Runtime::runStarts() {
    // The count is fixed up front: components queued by a start wait for the next frame, and the
    // erase below removes just the first n entries so that they stay queued.
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component found disabled leaves the queue and is queued
        // again when it is next enabled.
        c->queuedStart_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a start that disables and enables its own component does not
        // queue a second start.
        c->started_ = true;
        c->start();
        refreshUpdating(*c);
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
}

// All phases share one list, so hooks of the same phase keep the order in which they were added.
void Runtime::runHooks(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) hooks_[i].second();
}

void Runtime::onPhase(Phase phase, std::function<void()> hook) {
    hooks_.emplace_back(phase, std::move(hook));
}

void Runtime::onPhysicsStep(std::function<void(float)> hook) {
    physicsHooks_.push_back(std::move(hook));
}

size_t Runtime::updatingCount() const {
    return updatingCount_;
}

// ---- Lifecycle --------------------------------------------------------------------------------

void Runtime::refreshUpdating(Behaviour& c) {
    // The single rule for who gets per-frame calls, worked out afresh from current state. Callers
    // change the state first and then call this, without saying what changed.
    setUpdating(c, c.started_ && c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy());
}

// On an active object awake and onEnable run inside the call that attaches the component. On an
// inactive object or a detached copy the component is only tracked, and activateTree wakes it
// later.
void Runtime::componentAttached(Behaviour& c) {
    track(c);
    if (c.object_->activeInHierarchy()) {
        c.awoken_ = true;
        c.awake();
        // Asked again because awake may have disabled or destroyed the component or switched its
        // object off.
        if (c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy()) enableComponent(c);
    }
}

// Brings a component as far as it can go now: awake, onEnable, then a place in the start queue.
// Each flag is set before its hook, so a nested call from inside the hook does not run it twice.
void Runtime::enableComponent(Behaviour& c) {
    if (!c.object_->activeInHierarchy() || c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enabledHookRan_) {
        c.enabledHookRan_ = true;
        c.onEnable();
    }
    // onEnable may have switched the component off, hence the fresh check. queuedStart_ keeps one
    // entry per component when it is disabled and enabled again before its start.
    if (!c.started_ && !c.queuedStart_ && c.isActiveAndEnabled()) {
        c.queuedStart_ = true;
        startQueue_.emplace_back(&c);
    }
    refreshUpdating(c);
}

void Runtime::disableComponent(Behaviour& c) {
    // Pairs the hooks: onDisable runs only after an onEnable that has not yet been answered.
    if (c.enabledHookRan_) {
        c.enabledHookRan_ = false;
        c.onDisable();
    }
    refreshUpdating(c);
}

// Wakes an object's own components before its children. Any hook may add components or children,
// deactivate the object or destroy it, so the loops go by index, read the size each time and check
// the guard and the active state before each element.
void Runtime::activateTree(GameObject& o) {
    Ref<GameObject> guard(&o);
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!guard || !o.activeInHierarchy()) return;
        Behaviour& c = *o.components_[i];
        if (c.destroying_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (guard && o.activeInHierarchy() && c.enabled_) enableComponent(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        if (!guard || !o.activeInHierarchy()) return;
        GameObject& ch = *o.children_[i];
        // A child switched off itself is skipped with everything below it and stays asleep until
        // it is activated.
        if (ch.active_ && !ch.destroying_) activateTree(ch);
    }
}

void Runtime::deactivateTree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& c = *o.components_[i];
        disableComponent(c);
        // disableComponent itself drops no routines; they end here because the object goes
        // inactive.
        c.dropRoutines();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& ch = *o.children_[i];
        if (ch.active_) deactivateTree(ch);
    }
}

// Does not look for duplicates: the object must not be listed yet, meaning its touchedSlot_ is
// negative. The stored index lets teardown find the entry without a search.
void Runtime::noteTouched(GameObject& object) {
    object.touchedSlot_ = static_cast<int32_t>(touched_.size());
    touched_.push_back(&object);
}

void Runtime::drainTouched(const std::function<void(GameObject&)>& fn) {
    // Swapped out first: what `fn` moves lands in a fresh list for the next drain.
    std::vector<GameObject*> list;
    list.swap(touched_);
    touchedHoles_ = 0;
    // Every slot is reset before the first call of `fn`, so a move made by `fn` counts as new even
    // for an object further down this list.
    for (GameObject* o : list)
        if (o) o->touchedSlot_ = -1;
    for (GameObject* o : list)
        if (o && !o->destroying_) fn(*o);
    list.clear();
    if (touched_.empty()) touched_.swap(list);  // keep the capacity
}

// Compacts once there are at least 64 holes and they fill half the list: 64 holes among 128
// entries are cleared, 64 among 200 are left.
void Runtime::compactTouched() {
    // Nobody may drain the list (a world without physics): keep destroyed objects' holes from
    // piling up.
    if (touchedHoles_ < 64 || touchedHoles_ * 2 < touched_.size()) return;
    std::erase(touched_, nullptr);
    // Erasing shifts the entries, so each stored index is rewritten; a stale one would make
    // teardown blank another object's entry.
    for (size_t i = 0; i < touched_.size(); ++i)
        touched_[i]->touchedSlot_ = static_cast<int32_t>(i);
    touchedHoles_ = 0;
}

// Queued as a Ref, so an entry whose target was freed in the meantime reads as null and
// flushDestroys passes over it.
void Runtime::queueDestroy(GameObject& object) {
    destroyObjects_.emplace_back(&object);
}

void Runtime::queueDestroy(Behaviour& c) {
    destroyComponents_.emplace_back(&c);
}

// Stops the component at once but leaves it in its object's list; onDisable and onDestroy run
// later, in flushDestroys. The mark makes a repeated call do nothing.
void Runtime::destroy(Behaviour& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    setUpdating(component, false);
    // Its sequences end now: one whose wait falls due later in this frame must not run on a
    // component that is already gone for the game.
    component.dropAll();
    queueDestroy(component);
}

void Runtime::destroy(GameObject& object, float delaySeconds) {
    Ref<GameObject> target(&object);
    scheduler_.call(
        [target] {
            if (GameObject* o = target.get()) o->destroy();
        },
        delaySeconds);
}

// Runs the hooks and marks the tree but unlinks and frees nothing; that is left to the caller.
// onDestroy reaches a parent before its children, and siblings last to first.
void Runtime::tearDownObject(GameObject& o) {
    // Hooks first for the whole tree, while every object still exists.
    if (o.activeInHierarchy() || o.scene_) deactivateTree(o);
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->destroying_ = true;
        if (cur->touchedSlot_ >= 0) {
            // Blanked rather than erased, so the indexes stored in other objects stay right;
            // compactTouched clears the holes later.
            touched_[static_cast<size_t>(cur->touchedSlot_)] = nullptr;
            cur->touchedSlot_ = -1;
            ++touchedHoles_;
        }
        for (auto& c : cur->components_) {
            c->destroying_ = true;
            // Needed although disableComponent has run: it judged the component before the mark,
            // when the object could still be active, and may have left it listed.
            setUpdating(*c, false);
            c->dropAll();
            // A component that never woke gets no onDestroy.
            if (c->awoken_) c->onDestroy();
        }
        for (auto& ch : cur->children_)
            stack.push_back(ch.get());
    }
}

void Runtime::flushDestroys() {
    if (destroyObjects_.empty() && destroyComponents_.empty()) return;
    // onDestroy may destroy more; keep going until nothing is queued.
    std::vector<std::unique_ptr<GameObject>> doomedObjects;
    // What is unlinked below is held in these two lists until the loop ends, so a hook that runs
    // later in the flush can still reach it.
    std::vector<std::unique_ptr<Behaviour>> doomedComponents;
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is taken out first because onDestroy may add to the queue while it is being
        // walked; additions are handled in the next round.
        auto comps = std::exchange(destroyComponents_, {});
        for (auto& r : comps) {
            Behaviour* c = r.get();
            if (!c) continue;
            disableComponent(*c);
            c->dropAll();
            if (c->awoken_) c->onDestroy();
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                doomedComponents.push_back(std::move(*it));
                list.erase(it);
            }
        }
        auto objs = std::exchange(destroyObjects_, {});
        for (auto& r : objs) {
            GameObject* o = r.get();
            if (!o) continue;
            tearDownObject(*o);
            std::unique_ptr<GameObject> owned;
            // The owner is the parent's child list or, for a root, its scene. An object with
            // neither is not freed here.
            if (GameObject* p = o->parent_) {
                auto& list = p->children_;
                auto it =
                    std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == o; });
                if (it != list.end()) {
                    owned = std::move(*it);
                    list.erase(it);
                }
            } else if (o->scene_) {
                owned = o->scene_->detachRoot(*o);
            }
            if (owned) doomedObjects.push_back(std::move(owned));
        }
    }
    untrackDestroyed();
    compactTouched();
    // Components go before objects, so the object a component belongs to still exists while the
    // component is destroyed.
    doomedComponents.clear();
    doomedObjects.clear();
}

// ---- Scenes -----------------------------------------------------------------------------------

void Runtime::attachScene(Scene& scene) {
    scene.runtime_ = this;
    std::vector<GameObject*> stack;
    // Pushed in reverse so that the first root is popped first: roots A and B, with C under A, are
    // tracked as A, C, B. Inactive objects are included, and all tracking is done before the first
    // awake.
    for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_)
            track(*c);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    // A snapshot: an awake may move its root elsewhere (kept across loads) or add roots.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (auto& r : scene.roots_)
        roots.emplace_back(r.get());
    for (auto& ref : roots) {
        GameObject* r = ref.get();
        if (r && r->active_ && !r->destroying_ && r->activeInHierarchy()) activateTree(*r);
    }
}

void Runtime::tearDown(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    for (auto& r : scene->roots_)
        tearDownObject(*r);
    untrackDestroyed();
    scene->runtime_ = nullptr;
    // Hooks have run; free without a runtime so nothing calls back into us.
    for (auto& r : scene->roots_)
        r->setSceneRecursive(nullptr);
    scene.reset();
}

void Runtime::setScene(std::unique_ptr<Scene> scene) {
    if (!scene) scene = std::make_unique<Scene>();
    // Pending destroys are settled while the old scene still stands, so tearDown does not meet
    // those objects again.
    flushDestroys();
    tearDown(std::move(scene_));
    // In place before attachScene, so an awake that looks something up searches the new scene. The
    // old scene's onDestroy calls are already over by then.
    scene_ = std::move(scene);
    attachScene(*scene_);
    runHooks(Phase::SceneStarted);
}

// Moves the whole tree: given a child, it is the child's root that is kept. Nothing happens when
// the root is already kept or belongs to no scene.
void Runtime::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == kept_.get() || !root.scene_) return;
    auto owned = root.scene_->detachRoot(root);
    if (owned) kept_->adoptRoot(std::move(owned));
}

// ---- Objects ----------------------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name) {
    return scene_->createRoot(std::move(name));
}

// The two maps lead from an original to its copy, for redirecting references. `pairs` holds the
// same components in the order they were copied, which a hash map does not preserve.
struct Runtime::CopyMaps {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Behaviour*, Behaviour*> components;
    std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
};

std::unique_ptr<GameObject> Runtime::copyTree(const GameObject& src, CopyMaps& maps) {
    // Built detached, so no hook runs until the whole copy is wired.
    auto copy = std::make_unique<GameObject>(src.name());
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->static_ = src.static_;
    copy->active_ = src.active_;
    copy->transform_.setLocalPosition(src.transform_.localPosition());
    copy->transform_.setLocalRotation(src.transform_.localRotation());
    copy->transform_.setLocalScale(src.transform_.localScale());
    maps.objects[&src] = copy.get();
    for (auto& c : src.components_) {
        // Components being destroyed, or whose type has no create function, are left out; a copied
        // reference to one keeps pointing at the original.
        if (c->destroying_ || !c->typeInfo().create) continue;
        Behaviour& nc = c->typeInfo().create(*copy);
        // Written straight to the field, so no enable or disable hook runs on the unfinished copy.
        nc.enabled_ = c->enabled_;
        maps.components[c.get()] = &nc;
        maps.pairs.emplace_back(c.get(), &nc);
    }
    for (auto& ch : src.children_) {
        if (ch->destroying_) continue;
        auto sub = copyTree(*ch, maps);
        sub->parent_ = copy.get();
        copy->children_.push_back(std::move(sub));
    }
    return copy;
}

namespace {
// Redirects references inside the copied tree and leaves the rest. A door's reference to its own
// handle becomes the copied handle, while one to a player outside the tree is not in the maps and
// stays. Lists are rebuilt element by element, nested ones too.
Value remap(const Value& v, const std::unordered_map<const GameObject*, GameObject*>& objects,
            const std::unordered_map<const Behaviour*, Behaviour*>& components) {
    if (auto* o = v.as<GameObject*>()) {
        auto it = objects.find(*o);
        return it == objects.end() ? v : Value(it->second);
    }
    if (auto* c = v.as<Behaviour*>()) {
        auto it = components.find(*c);
        return it == components.end() ? v : Value(it->second);
    }
    if (auto* list = v.as<ValueList>()) {
        ValueList out;
        out.reserve(list->size());
        for (auto& e : *list)
            out.push_back(remap(e, objects, components));
        return Value(std::move(out));
    }
    return v;
}
}  // namespace

GameObject& Runtime::instantiate(const GameObject& original, Transform* parent) {
    return instantiateAt(original, parent, nullptr, nullptr);
}

GameObject& Runtime::instantiate(const GameObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    return instantiateAt(original, parent, &position, &rotation);
}

// The order matters: copy the tree, redirect references, link it, place it, track it, then wake
// it. A null position or rotation leaves the value taken from the original.
GameObject& Runtime::instantiateAt(const GameObject& original, Transform* parent,
                                   const Vector3* position, const Quaternion* rotation) {
    CopyMaps maps;
    auto root = copyTree(original, maps);
    // Done once the whole tree is copied, since a field may refer to an object that was copied
    // later than its holder.
    for (auto& [from, to] : maps.pairs)
        for (const auto& f : from->typeInfo().fields)
            f.set(*to, remap(f.get(*from), maps.objects, maps.components));

    // Taken before `root` is moved into its owner, because the pose, the tracking and the return
    // value still need it.
    GameObject& copy = *root;
    Scene* target =
        parent && parent->gameObject().scene_ ? parent->gameObject().scene_ : scene_.get();
    if (parent) {
        root->parent_ = &parent->gameObject();
        root->setSceneRecursive(target);
        parent->gameObject().children_.push_back(std::move(root));
    } else {
        target->adoptRoot(std::move(root));
    }
    // Placed before it wakes, so awake and onEnable already see the final pose.
    if (position) copy.transform_.setPosition(*position);
    if (rotation) copy.transform_.setRotation(*rotation);
    // Under a parent whose scene is not attached to this runtime, the copy stays untracked and
    // asleep.
    if (target->runtime_ == this) {
        std::vector<GameObject*> stack{&copy};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_)
                track(*c);
            for (auto& ch : o->children_)
                stack.push_back(ch.get());
        }
        if (copy.activeInHierarchy()) activateTree(copy);
    }
    return copy;
}

// ---- Look-ups ---------------------------------------------------------------------------------

void Runtime::forEachActiveObject(const std::function<bool(GameObject&)>& visit) const {
    std::vector<GameObject*> stack;
    for (const Scene* s : {scene_.get(), kept_.get()}) {
        if (!s) continue;
        for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipping an object also hides everything below it, since its children are never
            // pushed. That is why its own flag is enough here, without asking about its parents.
            if (!o->active_ || o->destroying_) continue;
            if (!visit(*o)) return;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
}

GameObject* Runtime::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // findPath offers one match per scene. If that one is inactive or being destroyed, the
        // search moves on to the kept scene rather than to another match in the same one.
        for (const Scene* s : {scene_.get(), kept_.get()}) {
            GameObject* found = s->findPath(nameOrPath);
            if (found && found->activeInHierarchy() && !found->destroying()) return found;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.name() == nameOrPath) found = &o;
        // False ends the walk, so the first match in depth-first order wins, with the running
        // scene ahead of the kept one.
        return found == nullptr;
    });
    return found;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Runtime::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachActiveObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

}  // namespace engine
