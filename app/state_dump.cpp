/*
 * Builds the dump from the inside out: toJson converts one reflected value, dumpFields applies it
 * to every described field of a component, and dumpObject gathers an object's components.
 * dumpState puts the requested objects beside time, scene, saved values and device, then lifts
 * each service from dumpServices to the top level. The service code calls back into toJson, so a
 * change to value conversion shows in both places.
 */
#include "app/state_dump.h"

#include <cstdlib>

#include "app/compare.h"
#include "app/object_paths.h"
#include "app/service_state.h"
#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/media/animator.h"
#include "engine/reflect/type_info.h"
#include "engine/store/prefs.h"

namespace app {

namespace {

/// A float as the number it reads as (0.1f dumps 0.1, not 0.10000000149011612).
nlohmann::json number(float f) {
    // A direct cast would carry the float's rounding error into the double; reading its short text
    // back gives the double nearest to that text.
    return std::strtod(showFloat(f).c_str(), nullptr);
}

nlohmann::json vector(const engine::Vector3& v) {
    return {number(v.x), number(v.y), number(v.z)};
}

}  // namespace

nlohmann::json toJson(const engine::Value& value) {
    // std::visit picks the overload by the type held. An unrelated raw pointer type added to Value
    // needs its own overload, since a pointer otherwise converts to bool and would dump as true or
    // false.
    struct ToJson {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(int i) const { return i; }
        nlohmann::json operator()(float f) const { return number(f); }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const engine::Vector3& v) const { return vector(v); }
        nlohmann::json operator()(const engine::Color& c) const {
            return {number(c.r), number(c.g), number(c.b), number(c.a)};
        }
        nlohmann::json operator()(engine::GameObject* o) const {
            return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(engine::Behaviour* c) const {
            return c ? nlohmann::json(c->gameObject().path()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const std::shared_ptr<engine::Asset>& a) const {
            return a ? nlohmann::json(a->name()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const engine::ValueList& list) const {
            // Each element goes back through toJson, so nested lists become nested arrays, and an
            // empty list gives [].
            auto out = nlohmann::json::array();
            for (const auto& v : list)
                out.push_back(toJson(v));
            return out;
        }
    };
    return std::visit(ToJson{}, value.data);
}

nlohmann::json dumpFields(const engine::Behaviour& component) {
    auto fields = nlohmann::json::object();
    // get yields a Value whatever the field's own type, so one loop serves every component class.
    // If two fields shared a name, only the later would remain.
    for (const auto& f : component.typeInfo().fields)
        fields[f.name] = toJson(f.get(component));
    return fields;
}

namespace {

// Where the state machine stands, which no field shows.
nlohmann::json dumpAnimator(const engine::Animator& animator) {
    auto parameters = nlohmann::json::object();
    for (const auto& [name, value] : animator.parameterValues())
        parameters[name] = toJson(value);
    // An empty source name is taken as no transition under way and shown as null.
    const std::string from = animator.transitionSource();
    return {{"state", animator.currentState()},
            {"normalizedTime", number(animator.normalizedTime())},
            {"transitionFrom", from.empty() ? nlohmann::json(nullptr) : nlohmann::json(from)},
            {"parameters", parameters}};
}

}  // namespace

nlohmann::json dumpObject(const engine::GameObject& object) {
    auto components = nlohmann::json::array();
    for (const auto& c : object.components()) {
        // A component being destroyed can still be in the list, but is left out of the dump.
        if (c->destroying()) continue;
        nlohmann::json component = {
            {"type", c->typeInfo().name}, {"enabled", c->enabled()}, {"fields", dumpFields(*c)}};
        // The cast also matches classes derived from Animator. The extra entry sits beside
        // "fields", so it cannot clash with a described field.
        if (auto* animator = dynamic_cast<const engine::Animator*>(c.get()))
            component["animator"] = dumpAnimator(*animator);
        components.push_back(std::move(component));
    }
    return {{"path", object.path()},
            {"active", object.activeInHierarchy()},
            {"activeSelf", object.activeSelf()},
            {"position", vector(object.transform().position())},
            {"components", components}};
}

nlohmann::json dumpState(engine::Runtime& runtime, const std::vector<std::string>& objects,
                         const GameLayer& game) {
    nlohmann::json out;
    const engine::Time& time = runtime.time();
    out["time"] = {{"frames", time.frameCount},
                   {"realSeconds", time.realtimeSinceStartup},
                   {"gameSeconds", time.time},
                   {"timeScale", number(time.timeScale)}};

    const engine::Scene& scene = runtime.scene();
    out["scene"] = {
        {"name", scene.name()}, {"buildIndex", scene.buildIndex()}, {"file", scene.file()}};

    // Made an object up front, so a runtime without Prefs dumps {} and not null.
    auto saved = nlohmann::json::object();
    if (auto* prefs = runtime.service<engine::Prefs>())
        for (const auto& [key, value] : prefs->all())
            saved[key] = value;
    out["saved"] = saved;

    const engine::Device& d = runtime.device();
    out["device"] = {{"orientation", engine::toString(d.orientation)},
                     {"sleepTimeout", d.sleepTimeout},
                     {"vibrations", d.vibrations},
                     {"quitRequested", d.quitRequested},
                     {"openedUrls", d.openedUrls},
                     {"targetFrameRate", d.targetFrameRate},
                     {"reachability", engine::toString(d.reachability)},
                     {"applicationIdentifier", d.applicationIdentifier}};

    auto dumped = nlohmann::json::object();
    for (const auto& path : objects) {
        // The result is keyed by the path as the caller gave it, so a path listed twice leaves one
        // entry.
        const engine::GameObject* o = resolveObject(runtime, path);
        dumped[path] = o ? dumpObject(*o) : nlohmann::json(nullptr);
    }
    out["objects"] = dumped;
    // sharedState is optional; a game layer that leaves it empty gets null here.
    out["game"] =
        game.sharedState ? dumpFields(game.sharedState(runtime)) : nlohmann::json(nullptr);
    // Kept in a named variable because items() only refers to it, and a temporary could be gone
    // before the loop's first step. The service names become top-level keys, so one called "time"
    // or "game" would overwrite the entry made above.
    const nlohmann::json services = dumpServices(runtime);
    for (const auto& [service, state] : services.items())
        out[service] = state;
    return out;
}

}  // namespace app
