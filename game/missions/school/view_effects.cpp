/*
 * Four independent components that share no state. Two redo their work every frame from the
 * current camera or game time, so a skipped frame leaves no error behind; the other two act once,
 * from start().
 */
#include "game/missions/school/view_effects.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/light.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
constexpr double kProbeDelay = 2;
}  // namespace

void billboardBar::update() {
    if (!m_Camera) {
        faults_.report(*this, "billboardBar: m_Camera is not set");
        return;
    }
    const engine::Transform& camera = m_Camera->transform();
    // The target is the object's own position plus the camera's forward, so the object turns
    // parallel to the view and not towards the camera's position; objects in different places get
    // the same rotation.
    transform().lookAt(transform().position() + camera.forward(), camera.up());
}

void billboardBar::describe(engine::Describe<billboardBar>& d) {
    d.field("m_Camera", &billboardBar::m_Camera);
}
FIREBELL_COMPONENT(billboardBar)

void repeattex::awake() {
    rend = gameObject().getComponent<engine::Renderer>();
}

void repeattex::update() {
    // In double: game time times speed loses the fraction in float after a few hours.
    const double scrolled = runtime().time().time * static_cast<double>(scrollSpeed);
    // Taking off the floor keeps the offset from going negative when the speed is: 12.75 gives
    // 0.75, and -0.25 also gives 0.75, where plain truncation would leave -0.25.
    offset = static_cast<float>(scrolled - std::floor(scrolled));
    if (!rend) {
        faults_.report(*this, "repeattex: no renderer on \"" + gameObject().name() + "\"");
        return;
    }
    rend->material().setTextureOffset(engine::Material::kMainTexture, {0, offset});
}

void repeattex::describe(engine::Describe<repeattex>& d) {
    d.field("scrollSpeed", &repeattex::scrollSpeed);
    d.field("offset", &repeattex::offset);
    d.field("rend", &repeattex::rend);
}
FIREBELL_COMPONENT(repeattex)

void Fog::start() {
    engine::RenderSettings::of(runtime()).fogColor = fogColor;
}

void Fog::describe(engine::Describe<Fog>& d) {
    d.field("fogColor", &Fog::fogColor);
}
FIREBELL_COMPONENT(Fog)

void BakeAllProbes::start() {
    startRoutine(bake());
}

engine::Routine BakeAllProbes::bake() {
    co_await engine::seconds(kProbeDelay);
    for (engine::ReflectionProbe* probe : runtime().findObjectsOfType<engine::ReflectionProbe>())
        if (probe->mode == engine::ReflectionProbeMode::Realtime) probe->renderProbe();
    runtime().destroy(gameObject());
}

void BakeAllProbes::describe(engine::Describe<BakeAllProbes>&) {}
FIREBELL_COMPONENT(BakeAllProbes)

}  // namespace firebell
