#pragma once
// A component that writes every hook it receives into a shared list, so tests can compare the
// order of callbacks with the documented frame order.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"

namespace firebell_test {

class Recorder : public engine::Behaviour {
    FIREBELL_TYPE(Recorder)
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "R";
    int updates = 0;
    int fixedUpdates = 0;
    engine::Ref<engine::GameObject> buddy;  // an object reference, to check copies re-point it

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++fixedUpdates;
        note("fixedUpdate");
    }
    void update() override {
        ++updates;
        note("update");
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI(engine::Gui&) override { note("onGUI"); }
    void onDestroy() override { note("onDestroy"); }
    void ping() { note("ping"); }

    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

}  // namespace firebell_test
