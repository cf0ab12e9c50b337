// Trucks on their ray-cast wheels: the cost of a site full of driven vehicles. Each run times
// whole physics steps of the same scene twice:
//   wheels   every truck driven on its four wheel rays (throttle held, steering)
//   bodies   the same chassis with the vehicles switched off once settled (they sink onto the
//            ground and rest there): the floor of the cost, Bullet's step and our passes
// so `per_truck_us` is what the wheels add per truck and step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/kits/vehicle_controller.h"
#include "engine/testing/stage.h"

namespace engine {
namespace {

constexpr int kSteps = 200;

std::string scene(int trucks) {
    std::string s = R"({ "objects": [
        { "name": "Ground", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [2000, 1, 2000] } ] },
        { "name": "Pedal", "components": [ { "type": "ThrottleButton", "pressed": true } ] })";
    for (int i = 0; i < trucks; ++i)
        s += R"(, { "name": "Truck)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(i * 6) + R"(, 0.8, 0], "components": [
            { "type": "BoxCollider", "size": [2, 0.8, 4] },
            { "type": "Rigidbody", "mass": 1000 },
            { "type": "VehicleController", "onWheels": true, "throttle": "Pedal",
              "steering": 0.3, "track": 1.6, "wheelBase": 3 } ] })";
    return s + "] }";
}

VehicleController& truck(testing::Stage& stage, int i) {
    return *stage.find("Truck" + std::to_string(i))->getComponent<VehicleController>();
}

/// Seconds of whole frames per physics step (a frame of 1/50 s runs one step).
double secondsPerStep(int trucks, bool driven) {
    testing::Stage stage;
    stage.setFrameTime(0.02);
    stage.load(scene(trucks));
    stage.advance(0.5);  // settled on their springs
    for (int i = 0; i < trucks; ++i)
        truck(stage, i).setEnabled(driven);
    const auto begin = std::chrono::steady_clock::now();
    stage.frames(kSteps);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kSteps;
}

void TruckWheels(benchmark::State& state) {
    const int trucks = static_cast<int>(state.range(0));
    double wheels = 0, bodies = 0;
    for (auto _ : state) {
        wheels = secondsPerStep(trucks, true);
        bodies = secondsPerStep(trucks, false);
        state.SetIterationTime(wheels * kSteps);
    }
    state.counters["wheels_step_us"] = wheels * 1e6;
    state.counters["bodies_step_us"] = bodies * 1e6;
    state.counters["per_truck_us"] = (wheels - bodies) * 1e6 / trucks;
}
BENCHMARK(TruckWheels)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
