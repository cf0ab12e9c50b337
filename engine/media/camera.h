#pragma once
// A camera: what the front end renders from, and the mapping between screen pixels and the world.
// The mapping is a pinhole: the screen is the device's screen size, (0, 0) at the bottom left, the
// camera looks along its forward axis with its up axis up; a screen point's z is its distance in
// front of the camera.
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/media/ray.h"
#include "engine/reflect/describe.h"

namespace engine {

class Camera : public Behaviour {
    FIREBELL_TYPE(Camera)
  public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic cameras).
    float orthographicSize = 5;
    /// Cameras draw in order of depth, the lowest first.
    float depth = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(const Runtime& runtime);

    /// Screen pixels (x, y) and distance z in front of the camera to a world point.
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    /// A world point to screen pixels (x, y) and its distance z in front of the camera.
    Vector3 worldToScreenPoint(const Vector3& world) const;
    /// The ray from the camera through a screen point (z is ignored).
    Ray screenPointToRay(const Vector3& screen) const;

    /// The screen size the camera maps to, in pixels.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

  private:
    /// Half the view's width and height at distance 1 (perspective) or in total (orthographic).
    Vector2 halfExtent() const;
};

}  // namespace engine
