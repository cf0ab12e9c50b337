#include "engine/physics/held_contacts.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

/// Float sums of the step length must not cost a pair its last step.
constexpr double kStepTolerance = 1e-6;

class HeldContacts : public Service {
  public:
    struct Held {
        Ref<GameObject> a, b;
        double seconds;
        double elapsed = 0;
    };

    explicit HeldContacts(Runtime& runtime) : runtime_(runtime) {}

    void add(GameObject& a, GameObject& b, double seconds) {
        held_.push_back({Ref<GameObject>(a), Ref<GameObject>(b), seconds});
    }

    void step(float seconds) {
        Physics* physics = runtime_.service<Physics>();
        if (!physics || held_.empty()) return;
        // A hook may hold another pair or end this one's objects; the list is walked as it was.
        auto held = std::move(held_);
        held_.clear();
        std::vector<Held> kept;
        for (auto& h : held) {
            if (!present(h.a) || !present(h.b)) continue;
            physics->deliverTriggerStay(*h.a, *h.b);
            h.elapsed += seconds;
            if (h.elapsed + kStepTolerance < h.seconds) {
                kept.push_back(std::move(h));
            } else if (present(h.a) && present(h.b)) {
                physics->deliverTriggerExit(*h.a, *h.b);
            }
        }
        // Pairs held by the hooks just now come after the ones held before.
        held_.insert(held_.begin(), kept.begin(), kept.end());
    }

  private:
    static bool present(const Ref<GameObject>& o) {
        return o && !o->destroying() && o->activeInHierarchy();
    }

    Runtime& runtime_;
    std::vector<Held> held_;
};

}  // namespace

void holdTrigger(Runtime& runtime, GameObject& a, GameObject& b, double seconds) {
    Physics* physics = runtime.service<Physics>();
    if (!physics) {
        runtime.log().write("No physics to hold a contact between " + a.name() + " and " +
                            b.name());
        return;
    }
    auto* contacts = runtime.service<HeldContacts>();
    if (!contacts) {
        contacts = &runtime.provide(std::make_unique<HeldContacts>(runtime));
        runtime.onPhysicsStep([contacts](float step) { contacts->step(step); });
    }
    physics->deliverTriggerEnter(a, b);
    contacts->add(a, b, seconds);
}

}  // namespace engine
