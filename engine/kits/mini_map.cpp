/*
 * Works out where each visible icon falls on a map centred on a target, as plain positions for a
 * front end to draw. Nothing is cached: blips() scans the scene's icons afresh on each call.
 */
#include "engine/kits/mini_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

void MapIcon::describe(Describe<MapIcon>& d) {
    d.field("sprite", &MapIcon::sprite);
    d.field("color", &MapIcon::color);
    d.field("visible", &MapIcon::visible);
    d.op("show", &MapIcon::show);
    d.op("hide", &MapIcon::hide);
    d.op("remove", &MapIcon::remove);
}
FIREBELL_COMPONENT(MapIcon)

void MiniMap::describe(Describe<MiniMap>& d) {
    d.field("target", &MiniMap::target);
    d.field("range", &MiniMap::range);
    d.field("rotateWithTarget", &MiniMap::rotateWithTarget);
    d.op("setTarget", &MiniMap::setTarget);
}
FIREBELL_COMPONENT(MiniMap)

void MapIcon::remove() {
    if (live()) runtime().destroy(*this);
}

MapIcon* MapIcon::findIn(GameObject& object) {
    return object.getComponentInChildren<MapIcon>(true);
}

std::vector<MiniMap::Blip> MiniMap::blips() const {
    std::vector<Blip> out;
    GameObject* centre = target.get();
    // The range test also guards the division below.
    if (!centre || !live() || range <= 0) return out;
    const Vector3 origin = centre->transform().position();
    // With a yaw of 90 degrees and range 100, an icon 50 units along world +x lands at (0, 0.5),
    // straight up.
    const float yaw = rotateWithTarget ? glm::radians(centre->transform().eulerAngles().y) : 0.0f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    for (MapIcon* icon : runtime().findObjectsOfType<MapIcon>()) {
        if (!icon->visible || !icon->enabled()) continue;
        const Vector3 d = icon->transform().position() - origin;
        // Into the target's frame: its right is the map's x, its forward the map's y.
        Vector2 p(d.x * c - d.z * s, d.x * s + d.z * c);
        p /= range;
        // Each axis is clamped alone, so (3, 0.5) becomes (1, 0.5): far icons stick to the edge,
        // but their bearing shifts.
        p = glm::clamp(p, Vector2(-1), Vector2(1));
        out.push_back({Ref<MapIcon>(icon), p});
    }
    return out;
}

}  // namespace engine
