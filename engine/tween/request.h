#pragma once
// What a tween request says: the object, what it changes, where to, and how it plays.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

enum class TweenKind : uint8_t { Move, Scale, Rotate };
/// The axes a tween sets, as a set of x, y and z.
enum class TweenAxis : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };
enum class TweenLoop : uint8_t { None, PingPong, Restart };

/// How a tween plays and whom it tells when done; everything here is optional.
struct TweenOptions {
    /// Units (or degrees) per second; above 0 it replaces the duration.
    float speed = 0;
    /// Scaled seconds before the tween begins.
    float delay = 0;
    /// A standard curve name (see easing.h); an unknown name plays linear, with one log line.
    std::string ease = "linear";
    TweenLoop loop = TweenLoop::None;
    /// Operation sent as a message when a non-looping tween lands; empty for none.
    std::string onComplete{};
    /// Receiver of onComplete; the tweened object when not given.
    Ref<GameObject> onCompleteTarget{};
};

/// One tween: which object, what it changes and where to.
struct TweenRequest {
    Ref<GameObject> target{};
    TweenKind kind = TweenKind::Move;
    /// The axes set; the others are left as they are.
    TweenAxis axis = TweenAxis::All;
    /// Position and rotation in the parent's space rather than the world's (scale is always local).
    bool local = false;
    /// Target position, scale, or Euler angles in degrees; only the named axes are read.
    Vector3 to{0, 0, 0};
    /// Scaled seconds from start to target (one leg of a loop); 0 jumps there.
    float duration = 1;
    TweenOptions options{};
};

}  // namespace engine
