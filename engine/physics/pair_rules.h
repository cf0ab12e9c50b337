#pragma once
// Which events a pair of colliders reports. The broadphase filter and the event pass both ask
// here, so a pair that can never report never reaches the narrowphase.
#include <cstdint>

namespace engine::physics {

enum class Motion : uint8_t { Static, Kinematic, Dynamic };
enum class PairKind : uint8_t { None, Trigger, Collision };

/// One collider of a pair as the rules see it.
struct PairSide {
    Motion motion = Motion::Static;
    bool trigger = false;
    int32_t body = -1;  // the body's slot, or -1 when static
};

constexpr PairKind classify(const PairSide& a, const PairSide& b) {
    if (a.body >= 0 && a.body == b.body) return PairKind::None;  // parts of one body
    const bool onBody = a.motion != Motion::Static || b.motion != Motion::Static;
    // A trigger pair needs something that moves on either side: a moving zone hears the walls
    // it passes, a still zone the bodies passing it; two still things never meet.
    if (a.trigger || b.trigger) return onBody ? PairKind::Trigger : PairKind::None;
    const bool moving = a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
    return moving ? PairKind::Collision : PairKind::None;
}

}  // namespace engine::physics
