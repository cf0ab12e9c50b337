#pragma once
// Weak handles to scene objects and components. Whoever does not own an object holds a Ref: it
// reads as null once the target has been destroyed, so a sequence that outlives its target never
// touches freed memory.
#include <memory>
#include <type_traits>

#include "engine/core/assert.h"

namespace engine {

/// The token an object hands out to its weak handles; it dies with the object.
struct Lifeline {};

/// Base of everything a Ref can point to.
class Trackable {
  public:
    Trackable() : life_(std::make_shared<Lifeline>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const Lifeline> lifeline() const { return life_; }

  private:
    std::shared_ptr<const Lifeline> life_;
};

/// A weak handle: null when empty or when its target is gone.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Trackable*>(target)->lifeline();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    /// The target, which must be alive: test with get() or bool first when it may be gone.
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Same target (or both null), comparing live targets only.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    /// A handle to the same target as another type, or null when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    T* live() const {
        T* target = get();
        FIREBELL_ASSERT(target, "a Ref used whose target is gone or was never set");
        return target;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const Lifeline> life_;
};

}  // namespace engine
