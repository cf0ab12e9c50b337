#pragma once
// Tweens as game code asks for them: one call per request, on the object's own runtime.
//
//     tween::moveY(*pause, 0.72f, 1, tween::Local);
//     tween::scale(*mainBox, {1, 1, 1}, 1, {.delay = 0.5f, .ease = "easeOutBack"});
//     tween::rotateZ(gameObject(), -5, 0, tween::World,
//                    {.speed = 45, .loop = TweenLoop::PingPong});
//     tween::moveY(*resume, 20, 0.1f, tween::World,
//                  {.onComplete = "moveControlls", .onCompleteTarget = controller});
//
// Each returns a handle on the tween (handle.h), which a sequence may co_await; `started()` is
// false when the request was dropped (identical to the running tween: the handle follows that
// one) or refused (no live target, or no tweens installed in its runtime). The rules are in
// tweens.h.
#include "engine/tween/tweens.h"

namespace engine::tween {

/// Readable values for the `local` argument.
inline constexpr bool Local = true;
inline constexpr bool World = false;

/// Sends a full request to the tweens of the target's runtime.
TweenHandle request(const TweenRequest& request);

/// Moves to a position (world or parent space) over `duration` scaled seconds.
TweenHandle move(GameObject& object, const Vector3& to, float duration, bool local = World,
                 TweenOptions options = {});
TweenHandle moveX(GameObject& object, float x, float duration, bool local = World,
                  TweenOptions options = {});
TweenHandle moveY(GameObject& object, float y, float duration, bool local = World,
                  TweenOptions options = {});
TweenHandle moveZ(GameObject& object, float z, float duration, bool local = World,
                  TweenOptions options = {});

/// Scales (the local scale) to a value over `duration` scaled seconds.
TweenHandle scale(GameObject& object, const Vector3& to, float duration, TweenOptions options = {});
TweenHandle scaleX(GameObject& object, float x, float duration, TweenOptions options = {});
TweenHandle scaleY(GameObject& object, float y, float duration, TweenOptions options = {});
TweenHandle scaleZ(GameObject& object, float z, float duration, TweenOptions options = {});
/// Scales x and y, leaving z (flat sprites and buttons).
TweenHandle scaleXY(GameObject& object, float x, float y, float duration,
                    TweenOptions options = {});

/// Turns to Euler angles in degrees, taken as given (no shortest path).
TweenHandle rotate(GameObject& object, const Vector3& degrees, float duration, bool local = World,
                   TweenOptions options = {});
TweenHandle rotateX(GameObject& object, float degrees, float duration, bool local = World,
                    TweenOptions options = {});
TweenHandle rotateY(GameObject& object, float degrees, float duration, bool local = World,
                    TweenOptions options = {});
TweenHandle rotateZ(GameObject& object, float degrees, float duration, bool local = World,
                    TweenOptions options = {});

/// Stops the object's tweens (or those of one kind) where they stand, without completion calls.
void stop(GameObject& object);
void stop(GameObject& object, TweenKind kind);
/// Whether the object has a tween of this kind, playing or waiting in its delay.
bool isRunning(const GameObject& object, TweenKind kind);

}  // namespace engine::tween
