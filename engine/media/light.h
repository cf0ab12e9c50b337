#pragma once
// Lights, reflection probes and the scene-wide render settings (fog).
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"

namespace engine {

class Light : public Behaviour {
    FIREBELL_TYPE(Light)
  public:
    Color color = Color::white();
    /// 1 = as authored; 0 gives no light.
    float intensity = 1;
    /// World units a point or spot light reaches.
    float range = 10;
};

enum class ReflectionProbeMode { Baked, Realtime, Custom };

/// Captures its surroundings for reflective surfaces. A baked probe uses its stored capture; a
/// realtime one renders when asked.
class ReflectionProbe : public Behaviour {
    FIREBELL_TYPE(ReflectionProbe)
  public:
    ReflectionProbeMode mode = ReflectionProbeMode::Baked;

    /// Renders the probe once; returns the render's number (1, 2, ...), or 0 with a log line for a
    /// probe that is not realtime, whose capture is fixed.
    int renderProbe();
    /// Renders so far.
    int renderCount() const { return renders_; }

  private:
    int renders_ = 0;
};

/// Scene-wide render settings.
class RenderSettings : public Service {
  public:
    /// The runtime's settings; installs the media services when they are missing.
    static RenderSettings& of(Runtime& runtime);

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    /// Exponential fog density per world unit.
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine
