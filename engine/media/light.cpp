/*
 * Exposes lights and reflection probes to scene data and gives access to the render settings
 * shared by a runtime. Rendering a probe here means counting the request.
 */
#include "engine/media/light.h"

#include "engine/core/object.h"
#include "engine/media/media.h"

namespace engine {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("range", &Light::range);
}
FIREBELL_COMPONENT(Light)

void ReflectionProbe::describe(Describe<ReflectionProbe>& d) {
    d.field("mode", &ReflectionProbe::mode, {{"Baked", 0}, {"Realtime", 1}, {"Custom", 2}});
    d.op("renderProbe", &ReflectionProbe::renderProbe);
}
FIREBELL_COMPONENT(ReflectionProbe)

int ReflectionProbe::renderProbe() {
    if (mode != ReflectionProbeMode::Realtime) {
        log("Reflection probe on " + gameObject().name() + " is not realtime; not rendered");
        return 0;
    }
    // Incrementing first makes the first render number 1, which leaves 0 free to mean that nothing
    // was rendered.
    return ++renders_;
}

RenderSettings& RenderSettings::of(Runtime& runtime) {
    if (!runtime.service<RenderSettings>()) installMedia(runtime);
    return *runtime.service<RenderSettings>();
}

}  // namespace engine
