// Touches on the world: buttons in front take them, else the first collider on the main
// camera's ray hears onMouseDown / onMouseUp / onMouseUpAsButton.
//
// The screen is 1000 by 500 pixels; the main camera stands at (0, 0, -10) looking along +z with
// a field of view of 90 degrees, so at distance d the screen's half height is d units and its
// half width 2d: the world origin is at pixel (500, 250), and 1 unit across at distance 10 is
// 25 pixels.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/kits/pointer.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PointerJournal : public Behaviour {
    FIREBELL_TYPE(PointerJournal)
  public:
    std::vector<std::string>* journal = nullptr;
    void onMouseDown() override { write("down"); }
    void onMouseUp() override { write("up"); }
    void onMouseUpAsButton() override { write("up as button"); }

  private:
    void write(const char* what) { journal->push_back(gameObject().name() + " " + what); }
};
void PointerJournal::describe(Describe<PointerJournal>&) {}
FIREBELL_COMPONENT(PointerJournal)

struct PointerTest : ::testing::Test {
    Stage stage;
    std::vector<std::string> journal;
    int presses = 0;
    Camera* camera = nullptr;

    PointerTest() {
        stage.runtime().device().screenWidth = 1000;
        stage.runtime().device().screenHeight = 500;
        GameObject& eye = stage.create("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 90;
    }

    GameObject& block(const std::string& name, const Vector3& at, const Vector3& size,
                      bool trigger = false) {
        GameObject& o = stage.create(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        o.addComponent<PointerJournal>().journal = &journal;
        return o;
    }
    /// A button (1.8 x 0.8 units without art) at the centre of a canvas over the whole screen:
    /// pixels 455..545 across and 230..270 up.
    Button& centreButton() {
        GameObject& hud = stage.create("HUD");
        hud.addComponent<Canvas>();
        GameObject& pause = hud.createChild("pause");
        pause.addComponent<Image>();
        auto& button = pause.addComponent<Button>();
        button.addListener([this] { ++presses; });
        return button;
    }
    void touch(Vector2 from, Vector2 to, bool cancel = false) {
        stage.input().beginTouch(0, from);
        stage.frames(1);
        if (to != from) {
            stage.input().moveTouch(0, to);
            stage.frames(1);
        }
        if (cancel) {
            stage.input().cancelTouch(0);
        } else {
            stage.input().endTouch(0);
        }
        stage.frames(1);
    }
    void tap(Vector2 at) { touch(at, at); }
    std::string picked(Vector2 at) {
        const PointerTarget t = stage.runtime().service<Pointer>()->pick(at);
        return t.collider ? t.collider->gameObject().name() : t.button ? "button" : "nothing";
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(PointerTest, CameraProjectsWorkedPointsAndCastsRaysThroughThem) {
    // Straight ahead: (5, 2.5, 0) is 10 in front, a quarter of the half width right and a
    // quarter of the half height up.
    expectNear(camera->worldToScreenPoint({5, 2.5f, 0}), {625, 312.5f, 10});
    // Looking down from 10 up, the screen's up is the world's +z.
    camera->transform().setPosition({0, 10, 0});
    camera->transform().setEulerAngles({90, 0, 0});
    expectNear(camera->worldToScreenPoint({5, 0, 2.5f}), {625, 312.5f, 10});
    const Ray ray = camera->screenPointToRay({625, 312.5f, 0});
    expectNear(ray.origin, {0, 10, 0});
    const Vector3 toPoint = Vector3(5, 0, 2.5f) - ray.origin;
    expectNear(ray.point(glm::length(toPoint)), {5, 0, 2.5f});
}

TEST_F(PointerTest, ButtonInFrontTakesThePressAndTheColliderBesideItHearsTheTouch) {
    block("Crate", {0, 0, 0}, {4, 4, 2});  // its front face covers pixels 444..556 across
    centreButton();
    tap({500, 250});
    EXPECT_EQ(presses, 1);
    EXPECT_THAT(take(), IsEmpty());
    tap({550, 250});
    EXPECT_EQ(presses, 1);
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up", "Crate up as button"));
    // A press that slides off the button before it ends is no press; nor does the crate hear it.
    touch({500, 250}, {550, 250});
    EXPECT_EQ(presses, 1);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PointerTest, ButtonThatTakesNoPressLetsTheTouchThrough) {
    block("Crate", {0, 0, 0}, {4, 4, 2});
    Button& button = centreButton();
    button.interactable = false;
    tap({500, 250});
    EXPECT_EQ(presses, 0);
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up", "Crate up as button"));
}

TEST_F(PointerTest, RayPicksTheFirstColliderItMeetsTriggersIncluded) {
    GameObject& near = block("Near", {-4, 0, 0}, Vector3(2));  // at pixel 400
    block("Far", {-6, 0, 5}, Vector3(2));                      // behind it on the same ray
    block("Zone", {5, 0, 0}, Vector3(2), true);                // at pixel 625
    EXPECT_EQ(picked({400, 250}), "Near");
    EXPECT_EQ(picked({625, 250}), "Zone");
    EXPECT_EQ(picked({10, 10}), "nothing");
    near.setActive(false);
    EXPECT_EQ(picked({400, 250}), "Far");
    tap({625, 250});
    EXPECT_THAT(take(), ElementsAre("Zone down", "Zone up", "Zone up as button"));
}

TEST_F(PointerTest, UpAsButtonOnlyWhenTheTouchEndsOverTheColliderItBeganOn) {
    block("Crate", {0, 0, 0}, {4, 4, 2});
    block("Near", {-4, 0, 0}, Vector3(2));
    touch({540, 250}, {400, 250});  // ends over another collider
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up"));
    touch({540, 250}, {10, 10});  // ends over nothing
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up"));
    touch({540, 250}, {540, 250}, true);  // the system took the finger away
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up"));
    touch({10, 10}, {540, 250});  // began over nothing
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PointerTest, ScriptTapGivesTheObjectTheWholeTapInOrder) {
    struct Leaver : PointerJournal {
        void onMouseUp() override {
            PointerJournal::onMouseUp();
            gameObject().destroy();
        }
    };
    GameObject& crate = block("Crate", {0, 0, 0}, Vector3(1));
    tapObject(crate);
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate up", "Crate up as button"));
    // An object that goes while it hears the tap hears no more of it.
    crate.addComponent<Leaver>().journal = &journal;
    tapObject(crate);
    EXPECT_THAT(take(), ElementsAre("Crate down", "Crate down", "Crate up", "Crate up"));
}

}  // namespace
}  // namespace engine::testing
