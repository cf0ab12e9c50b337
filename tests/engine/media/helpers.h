#pragma once
// Shared by the media and UI tests: a stage with media and UI installed, and a component that
// writes every operation and hook it receives into a list.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace firebell_test {

struct MediaStage : engine::testing::Stage {
    MediaStage();
};

class Probe : public engine::Behaviour {
    FIREBELL_TYPE(Probe)
  public:
    std::vector<std::string> calls;

    void ping() { calls.push_back("ping"); }
    void takeBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
    void takeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    void takeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
    void takeString(std::string v) { calls.push_back("string:" + v); }
    void takeObject(engine::GameObject* o) {
        calls.push_back("object:" + (o ? o->name() : "null"));
    }
    void onParticleCollision(engine::GameObject& system) override {
        calls.push_back("particle:" + system.name());
    }
};

}  // namespace firebell_test
