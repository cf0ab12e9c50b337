#pragma once
// Frame time. Game time advances by the real frame time times the time scale, at most
// maximumDeltaTime per frame; physics spends it in fixed steps.
#include <cstdint>

namespace engine {

struct Time {
    /// Scaled seconds of this frame (the fixed step inside fixedUpdate).
    float deltaTime = 0;
    /// Real seconds of this frame.
    float unscaledDeltaTime = 0;
    /// 1 runs at real speed, 0 freezes game time; negative values are treated as 0.
    float timeScale = 1;
    /// Scaled seconds since the runtime started.
    double time = 0;
    /// Real seconds since the runtime started.
    double realtimeSinceStartup = 0;
    /// Seconds of game time per physics step.
    float fixedDeltaTime = 0.02f;
    /// The most game time one frame may advance, so a stall does not explode the physics.
    float maximumDeltaTime = 0.333f;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
};

}  // namespace engine
