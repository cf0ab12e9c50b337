#pragma once
// The mini-map: a map centred on a target object, showing an icon for every object that carries
// a MapIcon. Registering an object on the map is putting a MapIcon on it; the game hides an icon,
// shows it again, or removes it (the icon component is destroyed). The map keeps plain state —
// which icons show and where — that the front end draws.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

/// An object's marker on the mini-map.
class MapIcon : public Behaviour {
    FIREBELL_TYPE(MapIcon)
  public:
    /// The sprite the front end draws for this icon (an asset name); editor-set.
    std::string sprite;
    Color color = Color::white();
    /// Hidden icons are not drawn but stay registered.
    bool visible = true;

    void show() { visible = true; }
    void hide() { visible = false; }
    /// Takes the icon off the map for good (destroys this component).
    void remove();

    /// The icon on an object or its descendants, active or not; null when there is none.
    static MapIcon* findIn(GameObject& object);
};

class MiniMap : public Behaviour {
    FIREBELL_TYPE(MiniMap)
  public:
    /// The object the map is centred on (usually the player's character or vehicle).
    Ref<GameObject> target;
    /// World units from the map's centre to its edge; default 100.
    float range = 100;
    /// Turns the map with the target's heading, so the target always points up.
    bool rotateWithTarget = true;

    void setTarget(GameObject* newTarget) { target = newTarget; }

    /// One drawn icon: where it is on the map, -1..1 on each axis (clamped to the edge), +y up.
    struct Blip {
        Ref<MapIcon> icon;
        Vector2 position{0, 0};
    };
    /// The visible icons of active objects, in scene order; empty without a target.
    std::vector<Blip> blips() const;
};

}  // namespace engine
