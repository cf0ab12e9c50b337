#pragma once
// A game stage for the menu screens: a small build list to load scenes from, and the questions
// the screen tests keep asking.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class FrontendStage : public GameStage {
  public:
    /// Points the scene manager at a fixture content folder under fixtures/ ("content" has the
    /// scenes 0 to 3, the level scene with a dozen objects).
    engine::SceneManager& useContent(const std::string& folder = "content") {
        return engine::installSceneManager(runtime(), registry(),
                                           std::string(FRONTEND_FIXTURES) + "/" + folder);
    }
    engine::SceneManager& scenes() { return *runtime().service<engine::SceneManager>(); }
    /// Build index of the running scene.
    int sceneIndex() { return scenes().activeScene().buildIndex(); }
    /// Object by path, active or not; fails the test when missing.
    engine::GameObject& at(std::string_view p) {
        engine::GameObject* o = path(p);
        if (!o) ADD_FAILURE() << "no object " << p;
        return o ? *o : create("missing");
    }
    bool shown(std::string_view p) { return at(p).activeInHierarchy(); }
    engine::Vector3 scale(std::string_view p) { return at(p).transform().localScale(); }
};

}  // namespace firebell::testing
