#include "engine/media/particle_system.h"

#include "engine/core/object.h"

namespace engine {

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("playOnAwake", &ParticleSystem::playOnAwake);
    d.field("looping", &ParticleSystem::looping);
    d.field("duration", &ParticleSystem::duration);
    d.field("startSpeed", &ParticleSystem::startSpeed);
    d.field("startColor", &ParticleSystem::startColor);
    d.field("direction", &ParticleSystem::direction);
    d.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    d.op("play", &ParticleSystem::playOp);
    d.op("stop", &ParticleSystem::stopOp);
}
FIREBELL_COMPONENT(ParticleSystem)

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        playing_ = true;
        elapsed_ = 0;
        startTicking(*this, *this);
        return;
    }
    // Includes this system; inactive children play too, so they are already running when shown.
    for (ParticleSystem* s : gameObject().getComponentsInChildren<ParticleSystem>(true))
        s->play(false);
}

void ParticleSystem::stop(bool withChildren) {
    if (!withChildren) {
        playing_ = false;
        return;
    }
    for (ParticleSystem* s : gameObject().getComponentsInChildren<ParticleSystem>(true))
        s->stop(false);
}

void ParticleSystem::emitHit(GameObject& other) {
    if (!other.activeInHierarchy() || other.destroying()) return;
    ++hits_;
    // Snapshot: a receiver may add or remove components of the hit object.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : other.components())
        if (!c->destroying()) receivers.emplace_back(c.get());
    GameObject& self = gameObject();
    for (auto& r : receivers)
        if (Behaviour* c = r.get(); c && !c->destroying()) c->onParticleCollision(self);
}

void ParticleSystem::onEnable() {
    // Each system on a re-activated tree gets its own onEnable, so it plays only itself.
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    playing_ = false;
}

bool ParticleSystem::advance(const MediaStep& step) {
    if (!playing_) return false;
    elapsed_ += step.scaledSeconds;
    if (looping || elapsed_ + kPlaybackTolerance < duration) return true;
    playing_ = false;
    return false;
}

}  // namespace engine
