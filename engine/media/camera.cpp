/*
 * Converts between screen pixels and world points using the camera's transform and the size of its
 * view. Both directions pass through coordinates that run from -1 to 1 across the screen and share
 * halfExtent(), so they must change together to stay inverses. Rays are built from the
 * screen-to-world mapping.
 */
#include "engine/media/camera.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

namespace {
// Fallback when the camera is not running yet, so the mapping stays defined.
constexpr float kDefaultWidth = 1280;
constexpr float kDefaultHeight = 720;
}  // namespace

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("orthographic", &Camera::orthographic);
    d.field("orthographicSize", &Camera::orthographicSize);
    d.field("depth", &Camera::depth);
    d.field("nearClipPlane", &Camera::nearClipPlane);
    d.field("farClipPlane", &Camera::farClipPlane);
    d.field("backgroundColor", &Camera::backgroundColor);
}
FIREBELL_COMPONENT(Camera)

Camera* Camera::main(const Runtime& runtime) {
    for (Camera* c : runtime.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::pixelWidth() const {
    const float w = live() ? runtime().device().screenWidth : kDefaultWidth;
    // A size of zero or less also takes the default, which keeps aspect() and the mappings from
    // dividing by zero.
    return w > 0 ? w : kDefaultWidth;
}

float Camera::pixelHeight() const {
    const float h = live() ? runtime().device().screenHeight : kDefaultHeight;
    return h > 0 ? h : kDefaultHeight;
}

Vector2 Camera::halfExtent() const {
    // At 60 degrees the half height is tan(30°), about 0.577; on a 1280 by 720 screen the half
    // width is then about 1.026.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kPi / 180.0f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    // On a screen 1280 wide, x = 960 gives 0.5, halfway from the centre to the right edge.
    const Vector2 ndc(2 * screen.x / pixelWidth() - 1, 2 * screen.y / pixelHeight() - 1);
    const Vector2 half = halfExtent();
    // A perspective view widens in proportion to distance, while an orthographic one keeps its
    // size at every depth.
    const float scale = orthographic ? 1.0f : screen.z;
    const Transform& t = transform();
    return t.position() + t.right() * (ndc.x * half.x * scale) + t.up() * (ndc.y * half.y * scale) +
           t.forward() * screen.z;
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 d = world - t.position();
    const float x = glm::dot(d, t.right());
    const float y = glm::dot(d, t.up());
    const float z = glm::dot(d, t.forward());
    const Vector2 half = halfExtent();
    // A point on the camera's own plane has no perspective projection; keep it finite.
    float scale = 1;
    if (!orthographic) scale = std::fabs(z) < 1e-6f ? 1e-6f : z;
    const Vector2 ndc(x / (half.x * scale), y / (half.y * scale));
    return {(ndc.x + 1) * 0.5f * pixelWidth(), (ndc.y + 1) * 0.5f * pixelHeight(), z};
}

Ray Camera::screenPointToRay(const Vector3& screen) const {
    Ray ray;
    if (orthographic) {
        ray.origin = screenToWorldPoint({screen.x, screen.y, 0});
        ray.direction = transform().forward();
    } else {
        ray.origin = transform().position();
        // Any positive depth gives the same direction; at depth 0 the point would coincide with
        // the origin and leave nothing to normalize.
        ray.direction = glm::normalize(screenToWorldPoint({screen.x, screen.y, 1}) - ray.origin);
    }
    return ray;
}

}  // namespace engine
