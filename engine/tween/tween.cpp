/*
 * Turns one-call requests on an object into TweenRequests for the Tweens service of that object's
 * runtime. The move, scale and rotate calls differ only in kind, axis and space; they pass through
 * send to the free request, which finds the service and hands back its handle. The stop and
 * isRunning calls ask the service directly. Nothing is kept here, so the order of calls matters
 * only to the service.
 */
#include "engine/tween/tween.h"

namespace engine::tween {

namespace {

// Null when the object has no runtime or its runtime has no tweens; only the second case is
// logged. Callers take null as nothing to do.
Tweens* tweensOf(const GameObject& object) {
    Runtime* runtime = object.runtime();
    if (!runtime) return nullptr;
    Tweens* tweens = runtime->service<Tweens>();
    if (!tweens) runtime->log().write("no tweens installed; \"" + object.name() + "\" stays put");
    return tweens;
}

TweenHandle send(GameObject& object, TweenKind kind, TweenAxis axis, bool local, const Vector3& to,
                 float duration, TweenOptions&& options) {
    // Designated initialisers must follow the order in which TweenRequest declares its fields, or
    // this does not compile.
    return request({.target = &object,
                    .kind = kind,
                    .axis = axis,
                    .local = local,
                    .to = to,
                    .duration = duration,
                    .options = std::move(options)});
}

}  // namespace

TweenHandle request(const TweenRequest& r) {
    // A target that is gone ends here, since the runtime can only be reached through the object.
    // The service also refuses one marked for destruction.
    GameObject* object = r.target.get();
    if (!object) return {};
    Tweens* tweens = tweensOf(*object);
    return tweens ? tweens->request(r) : TweenHandle{};
}

TweenHandle move(GameObject& o, const Vector3& to, float duration, bool local,
                 TweenOptions options) {
    return send(o, TweenKind::Move, TweenAxis::All, local, to, duration, std::move(options));
}
TweenHandle moveX(GameObject& o, float x, float duration, bool local, TweenOptions options) {
    // The zeros are never read, because the axis names x alone: from (1, 2, 3), moveX to 5 lands
    // on (5, 2, 3).
    return send(o, TweenKind::Move, TweenAxis::X, local, {x, 0, 0}, duration, std::move(options));
}
TweenHandle moveY(GameObject& o, float y, float duration, bool local, TweenOptions options) {
    return send(o, TweenKind::Move, TweenAxis::Y, local, {0, y, 0}, duration, std::move(options));
}
TweenHandle moveZ(GameObject& o, float z, float duration, bool local, TweenOptions options) {
    return send(o, TweenKind::Move, TweenAxis::Z, local, {0, 0, z}, duration, std::move(options));
}

TweenHandle scale(GameObject& o, const Vector3& to, float duration, TweenOptions options) {
    // The space flag is fixed, as the service compares it when looking for an identical request.
    return send(o, TweenKind::Scale, TweenAxis::All, true, to, duration, std::move(options));
}
TweenHandle scaleX(GameObject& o, float x, float duration, TweenOptions options) {
    return send(o, TweenKind::Scale, TweenAxis::X, true, {x, 0, 0}, duration, std::move(options));
}
TweenHandle scaleY(GameObject& o, float y, float duration, TweenOptions options) {
    return send(o, TweenKind::Scale, TweenAxis::Y, true, {0, y, 0}, duration, std::move(options));
}
TweenHandle scaleZ(GameObject& o, float z, float duration, TweenOptions options) {
    return send(o, TweenKind::Scale, TweenAxis::Z, true, {0, 0, z}, duration, std::move(options));
}
TweenHandle scaleXY(GameObject& o, float x, float y, float duration, TweenOptions options) {
    // The z of 0 does not flatten the object: (1, 1, 1) scaled to x 2 and y 3 ends at (2, 3, 1).
    return send(o, TweenKind::Scale, TweenAxis::XY, true, {x, y, 0}, duration, std::move(options));
}

TweenHandle rotate(GameObject& o, const Vector3& degrees, float duration, bool local,
                   TweenOptions options) {
    return send(o, TweenKind::Rotate, TweenAxis::All, local, degrees, duration, std::move(options));
}
TweenHandle rotateX(GameObject& o, float degrees, float duration, bool local,
                    TweenOptions options) {
    return send(o, TweenKind::Rotate, TweenAxis::X, local, {degrees, 0, 0}, duration,
                std::move(options));
}
TweenHandle rotateY(GameObject& o, float degrees, float duration, bool local,
                    TweenOptions options) {
    return send(o, TweenKind::Rotate, TweenAxis::Y, local, {0, degrees, 0}, duration,
                std::move(options));
}
TweenHandle rotateZ(GameObject& o, float degrees, float duration, bool local,
                    TweenOptions options) {
    // A speed above 0 in the options overrides the duration once the tween begins: from 0 to 90
    // degrees at speed 45 takes 2 s.
    return send(o, TweenKind::Rotate, TweenAxis::Z, local, {0, 0, degrees}, duration,
                std::move(options));
}

void stop(GameObject& object) {
    // Sequences waiting on the stopped tweens resume in the tween phase, not inside this call.
    if (Tweens* tweens = tweensOf(object)) tweens->stop(object);
}
void stop(GameObject& object, TweenKind kind) {
    if (Tweens* tweens = tweensOf(object)) tweens->stop(object, kind);
}
bool isRunning(const GameObject& object, TweenKind kind) {
    const Tweens* tweens = tweensOf(object);
    // Also false without a service, or when the object is marked for destruction.
    return tweens && tweens->isRunning(object, kind);
}

}  // namespace engine::tween
