// The window's view and projection put every world point on the pixel the camera's own mapping
// gives, so what the player sees is where taps and the game's screen points land.
#include <gmock/gmock.h>

#include "engine/core/object.h"
#include "engine/media/camera.h"
#include "engine/testing/stage.h"
#include "engine/window/view.h"

namespace {

// Projects points with the window's matrices and compares the result with the camera's own
// worldToScreenPoint, for level, turned, perspective and orthographic cameras. The screen size
// reaches the two sides by different routes, from the device for the camera and as arguments for
// the window, so each case sets both from the same numbers. A last test checks the depth range
// directly on the matrices.
struct ViewCase {
    const char* label;
    bool orthographic;
    engine::Vector3 position;
    engine::Vector3 euler;
    float width, height;
};

class Projection : public ::testing::TestWithParam<ViewCase> {};

TEST_P(Projection, AgreesWithTheCameraScreenMapping) {
    const ViewCase& c = GetParam();
    engine::testing::Stage stage;
    stage.runtime().device().screenWidth = c.width;
    stage.runtime().device().screenHeight = c.height;
    auto& object = stage.create("Cam");
    object.transform().setPosition(c.position);
    object.transform().setEulerAngles(c.euler);
    auto& camera = object.addComponent<engine::Camera>();
    camera.orthographic = c.orthographic;
    camera.fieldOfView = 50;
    camera.orthographicSize = 4;
    stage.frames(1);

    const auto view = engine::window::viewOf(camera, c.width / c.height);
    const engine::Vector3 points[] = {{0, 0, 0}, {3, -2, 5}, {-6, 4, 12}, {1, 1, -3}, {10, 0, 30}};
    for (const auto& p : points) {
        const engine::Vector3 want = camera.worldToScreenPoint(p);
        // A perspective divide mirrors points behind the camera, so there is no meaningful pixel
        // to compare for them.
        if (want.z <= camera.nearClipPlane) continue;  // behind the camera: not drawn
        const glm::vec3 got = engine::window::project(view, p, c.width, c.height);
        EXPECT_NEAR(got.x, want.x, 0.01f) << engine::toString(p);
        EXPECT_NEAR(got.y, want.y, 0.01f) << engine::toString(p);
        // Here z is the camera's depth for the point, the same measure tested against the near
        // plane above, and not the -1 to 1 depth of the next test.
        EXPECT_NEAR(got.z, want.z, 1e-3f) << engine::toString(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, Projection,
    ::testing::Values(
        ViewCase{"PerspectiveLevelCamera", false, {0, 12, -14}, {35, 0, 0}, 1280, 720},
        ViewCase{"PerspectiveTurnedSquare", false, {2, 1, -8}, {10, 25, 5}, 900, 900},
        ViewCase{"OrthographicMenu", true, {0, 0, -10}, {0, 0, 0}, 1280, 720},
        ViewCase{"OrthographicTurnedTall", true, {1, 2, -6}, {0, -30, 0}, 720, 1280}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Projection, NearAndFarPlanesBoundTheDepthRange) {
    engine::testing::Stage stage;
    auto& object = stage.create("Cam");
    auto& camera = object.addComponent<engine::Camera>();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 50;
    const auto view = engine::window::viewOf(camera, 16.0f / 9);
    // The camera is at the origin looking along +z, so a point's z is its distance. Dividing by w
    // turns clip coordinates into the normalised range, where the near plane is -1 and the far
    // plane is 1.
    auto ndcZ = [&](float distance) {
        const glm::vec4 clip = view.viewProjection() * glm::vec4(0, 0, distance, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1, 1e-4f);
    EXPECT_NEAR(ndcZ(50), 1, 1e-4f);
    EXPECT_GT(ndcZ(60), 1);  // beyond the far plane: clipped
}

}  // namespace
