#pragma once
// The main camera's view and projection as OpenGL takes them (eye space looking down -z, clip
// space -1..1). They agree with Camera::worldToScreenPoint: a world point lands on the same pixel
// either way, so a tap on what the player sees hits what the game thinks is there.
#include <glm/glm.hpp>

#include "engine/media/camera.h"

namespace engine::window {

struct View {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    glm::mat4 viewProjection() const { return projection * view; }
};

/// The camera's view for a drawable of `aspect` (width / height).
View viewOf(const Camera& camera, float aspect);
/// A world point through `view` to pixels of a `width` x `height` drawable (origin bottom left)
/// and its depth in front of the eye.
glm::vec3 project(const View& view, const glm::vec3& world, float width, float height);

}  // namespace engine::window
