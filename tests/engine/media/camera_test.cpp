/*
 * Checks the mapping between screen points and world points for both projections, and how the main
 * camera is picked. In a screen point x and y are pixels counted from the bottom left, and z is
 * the distance in front of the camera. The tests set the pose and lens on the camera and its
 * transform, then compare points within a small tolerance.
 */
#include <gmock/gmock.h>

#include "engine/media/camera.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Camera;
using engine::Vector3;

struct CameraTest : ::testing::Test {
    MediaStage stage;

    Camera& camera(const std::string& name, const std::string& tag = "MainCamera") {
        auto& o = stage.create(name);
        o.setTag(tag);
        return o.addComponent<Camera>();
    }
};

void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct Pose {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

TEST_F(CameraTest, ScreenAndWorldMapBackAndForth) {
    Camera& cam = camera("cam");
    const Pose poses[] = {
        {false, {0, 0, 0}, {0, 0, 0}},
        {false, {3, 10, -4}, {30, 45, 0}},
        {true, {0, 0, -10}, {0, 0, 0}},
        {true, {5, 1, 2}, {0, 90, 10}},
    };
    // Depths stay above zero because in perspective every pixel at distance 0 falls on the camera
    // itself, and the way back would have no answer.
    const Vector3 screens[] = {{0, 0, 5}, {640, 360, 1}, {1280, 720, 20}, {100, 600, 0.5f}};
    for (const Pose& p : poses) {
        cam.orthographic = p.orthographic;
        cam.transform().setPosition(p.position);
        cam.transform().setEulerAngles(p.euler);
        for (const Vector3& s : screens) {
            SCOPED_TRACE(::testing::Message()
                         << "ortho " << p.orthographic << " screen " << engine::toString(s));
            expectNear(cam.worldToScreenPoint(cam.screenToWorldPoint(s)), s);
        }
    }
}

TEST_F(CameraTest, PinholeProjectionUsesTheScreenAndFieldOfView) {
    stage.runtime().device().screenWidth = 1000;
    stage.runtime().device().screenHeight = 500;
    Camera& cam = camera("cam");
    cam.fieldOfView = 90;  // the top edge is as high as the distance

    expectNear(cam.screenToWorldPoint({500, 250, 4}), {0, 0, 4});
    // Half of 90 degrees has a tangent of 1, so at distance 4 the top edge is 4 high. The screen
    // is twice as wide as high, which puts the right edge at 8.
    expectNear(cam.screenToWorldPoint({500, 500, 4}), {0, 4, 4});
    expectNear(cam.screenToWorldPoint({1000, 250, 4}), {8, 0, 4});

    const engine::Ray ray = cam.screenPointToRay({500, 500, 0});
    expectNear(ray.origin, {0, 0, 0});
    expectNear(ray.direction, glm::normalize(Vector3(0, 1, 1)));

    cam.orthographic = true;
    cam.orthographicSize = 5;
    // The orthographic size is half the view height: 5 down, and 5 * 2 = 10 to the left.
    expectNear(cam.screenToWorldPoint({0, 0, 0}), {-10, -5, 0});  // bottom-left corner
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera& off = camera("off");
    off.setEnabled(false);
    camera("other", "Untagged");
    Camera& on = camera("on");
    EXPECT_EQ(Camera::main(stage.runtime()), &on);
    on.gameObject().setActive(false);
    // The cameras left are one disabled and one with another tag, so there is no main camera and
    // the result is null.
    EXPECT_EQ(Camera::main(stage.runtime()), nullptr);
}

}  // namespace
}  // namespace firebell_test
