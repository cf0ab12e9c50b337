/*
 * Builds the camera's view and projection matrices from its transform, and runs world points
 * through them to pixels, flooring degenerate camera settings and divisors on the way.
 */
#include "engine/window/view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine::window {

View viewOf(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    const glm::vec3 right = t.right(), up = t.up(), forward = t.forward(), eye = t.position();
    View v;
    v.eye = eye;
    // Rows: eye space x along the camera's right, y along its up, and -z along its forward.
    v.view = glm::mat4(1);
    for (int c = 0; c < 3; ++c) {
        v.view[c][0] = right[c];
        v.view[c][1] = up[c];
        v.view[c][2] = -forward[c];
    }
    // The translation is the eye measured along each row's axis and negated, so the eye itself
    // maps to the origin; z is positive because its row already holds -forward.
    v.view[3][0] = -glm::dot(right, eye);
    v.view[3][1] = -glm::dot(up, eye);
    v.view[3][2] = glm::dot(forward, eye);
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // A far plane at or before the near one would make the projection divide by zero or flip
    // depth.
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * aspect;
        v.projection = glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
        v.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
    }
    return v;
}

glm::vec3 project(const View& view, const glm::vec3& world, float width, float height) {
    const glm::vec4 eye = view.view * glm::vec4(world, 1);
    const glm::vec4 clip = view.projection * eye;
    // A point level with a perspective eye has w 0. Behind the eye w is negative and x and y come
    // out mirrored, so check that the returned depth is positive.
    const float w = std::fabs(clip.w) < 1e-9f ? 1e-9f : clip.w;
    return {(clip.x / w + 1) * 0.5f * width, (clip.y / w + 1) * 0.5f * height, -eye.z};
}

}  // namespace engine::window
