#pragma once
// Base of every behaviour component. A component overrides the hooks it needs; the runtime calls
// them in the frame order documented in runtime.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/flow/routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class TypeInfo;
class Collider;
class Joint;
struct Collision;
class Gui;
struct Value;

class Behaviour : public Trackable {
  public:
    Behaviour() = default;
    ~Behaviour() override;

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onParticleCollision(GameObject&) {}
    /// A joint on this object broke, after the physics step that overloaded it.
    virtual void onJointBreak(Joint&) {}
    /// A touch or click began over this object's collider (or a script tapped the object).
    virtual void onMouseDown() {}
    /// The touch or click that began over this object's collider ended, wherever it ended.
    virtual void onMouseUp() {}
    /// That touch or click ended over the same collider it began on: a tap on it.
    virtual void onMouseUpAsButton() {}
    virtual void onGUI(Gui&) {}
    virtual void onDestroy() {}

    /// The description of the concrete class (fields, operations); set by FIREBELL_COMPONENT.
    virtual const TypeInfo& typeInfo() const = 0;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    /// Whether the object lives in the running world (false while a scene is being built).
    bool live() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    // Timed sequences: run at once up to the first wait; stop when the object is deactivated or
    // destroyed, or by stopAllRoutines; disabling the component alone does not stop them.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Delayed calls of a named operation, in scaled seconds. They survive disabling and
    // deactivation and are dropped when the component is destroyed.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;
    /// Calls a named operation of this component now; a missing operation is logged.
    bool call(std::string_view operation);
    bool call(std::string_view operation, const Value& arg);

    /// Writes a plain line to the debug log.
    void log(std::string line) const;

  private:
    friend class GameObject;
    friend class Runtime;
    friend class HookList;

    struct Pending {
        TaskId id;
        std::string name;  // empty for routines
    };
    void prune();
    void dropRoutines();
    void dropAll();

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroying_ = false;
    bool updating_ = false;     // started, enabled, active: receives update / fixed / late calls
    bool queuedStart_ = false;  // waiting in the runtime's start queue
    uint8_t hooks_ = 0;         // the class's per-frame hooks (TypeInfo::kUpdate...)
    uint64_t order_ = 0;        // when the runtime first met it: the order of its hook calls
    std::vector<Pending> routines_;
    std::vector<Pending> calls_;
    size_t pruneAt_ = 32;
};

/// Alias for code that reads better with the general term.
using Component = Behaviour;

}  // namespace engine

/// Declares the reflection hooks inside a component class; pair it with FIREBELL_COMPONENT(T) in
/// the class's source file, after its describe function.
#define FIREBELL_TYPE(T)                                 \
  public:                                                \
    static const ::engine::TypeInfo& staticType();       \
    const ::engine::TypeInfo& typeInfo() const override; \
    static void describe(::engine::Describe<T>& d);      \
                                                         \
  private:

#define FIREBELL_COMPONENT(T)                                                  \
    const ::engine::TypeInfo& T::staticType() {                                \
        static const ::engine::TypeInfo info = ::engine::buildTypeInfo<T>(#T); \
        return info;                                                           \
    }                                                                          \
    const ::engine::TypeInfo& T::typeInfo() const {                            \
        return staticType();                                                   \
    }

namespace engine {
template <class T>
class Describe;
}
