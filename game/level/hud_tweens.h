#pragma once
// The HUD pieces of the level scene, found by name, and the straight vertical slides that move
// them on and off screen.
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/handle.h"
#include "game/level/level_support.h"

namespace firebell::hud {

inline constexpr std::string_view pauseButton = "pause";
inline constexpr std::string_view clock = "Timer";
inline constexpr std::string_view pausePanel = "Resume";
inline constexpr std::string_view timeOutPanel = "GameOver";
inline constexpr std::string_view crashPanel = "Crashed";
inline constexpr std::string_view exitDialog = "MainBox";
inline constexpr std::string_view levelCompletePanel = "LevelComplete";
inline constexpr std::string_view congratsPanel = "Congrats";

/// Where the pause button and the clock sit while playing (local y) and where they hide.
inline constexpr float pauseShownY = 0.72f;
inline constexpr float clockShownY = 1.9f;
inline constexpr float awayY = 20;

struct Slide {
    float y = 0;
    /// y in the parent's space (true) or the world's.
    bool local = true;
    /// Scaled seconds.
    float duration = 1;
    float delay = 0;
    /// Operation sent to the requesting component's object when the slide lands; empty for none.
    std::string_view onComplete{};
};

/// Slides the active object `name` along y only, linearly, and hands back the slide for a
/// sequence to wait on; a missing object is reported through `faults` and nothing else happens
/// (the handle reads as killed).
engine::TweenHandle slideY(engine::Behaviour& requester, FaultLog& faults, std::string_view name,
                           const Slide& slide);

/// Sends the pause button and the clock off screen over `duration` seconds.
void slideHudAway(engine::Behaviour& requester, FaultLog& faults, float duration = 1);
/// Brings the pause button and the clock back over `duration` seconds.
void slideHudIn(engine::Behaviour& requester, FaultLog& faults, float duration);

}  // namespace firebell::hud
