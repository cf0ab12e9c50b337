/*
 * Turns a path into an object, or into a message saying where the path breaks off. Both scene
 * lookups try the running scene before the kept one and pass over objects being destroyed.
 */
#include "app/object_paths.h"

namespace app {

namespace {

std::string names(const std::vector<std::unique_ptr<engine::GameObject>>& objects) {
    std::string out;
    for (const auto& o : objects)
        if (!o->destroying()) out += (out.empty() ? "" : ", ") + o->name();
    return out.empty() ? "none" : out;
}

}  // namespace

engine::GameObject* resolveObject(engine::Runtime& runtime, std::string_view path) {
    // A match that is being destroyed does not end the search: the kept scene and then the lookup
    // by name still get their turn.
    for (const engine::Scene* scene : {&runtime.scene(), &runtime.keptScene()})
        if (engine::GameObject* o = scene->findPath(path); o && !o->destroying()) return o;
    return runtime.find(path);
}

std::string describeMissing(engine::Runtime& runtime, std::string_view path) {
    const std::string head = "no object \"" + std::string(path) + "\"";
    const auto parts = engine::splitPath(path);
    if (parts.empty()) return head;

    const engine::GameObject* at = nullptr;
    // The !at test keeps the first match, so a root of the running scene wins over a kept one of
    // the same name.
    for (const engine::Scene* scene : {&runtime.scene(), &runtime.keptScene()})
        for (const auto& r : scene->roots())
            if (!at && !r->destroying() && r->name() == parts[0]) at = r.get();
    if (!at) return head + " in the scene (its roots: " + names(runtime.scene().roots()) + ")";

    // For "HUD/pause/icon" where pause has no child icon, walked is "HUD/pause" when the search
    // stops, and the message lists the children of pause.
    std::string walked(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        const engine::GameObject* next = nullptr;
        for (const auto& c : at->children())
            if (!c->destroying() && c->name() == parts[i]) next = c.get();
        if (!next) {
            return head + ": \"" + walked + "\" has no child \"" + std::string(parts[i]) +
                   "\" (its children: " + names(at->children()) + ")";
        }
        at = next;
        walked += "/" + std::string(parts[i]);
    }
    // Each part was matched, so there is no break to point at.
    return head;
}

}  // namespace app
