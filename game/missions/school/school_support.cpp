#include "game/missions/school/school_support.h"

#include <string>

#include "engine/core/object.h"
#include "engine/kits/mini_map.h"
#include "engine/media/renderer.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/hud_tweens.h"
#include "game/level/track_game_objects.h"

namespace firebell {

namespace {
std::string typeName(const engine::Behaviour& who) {
    return std::string(who.typeInfo().name);
}
}  // namespace

engine::GameObject* playerRoot(engine::Collider& other) {
    engine::GameObject& root = other.gameObject().root();
    return root.compareTag("Player") ? &root : nullptr;
}

void startScreenFade(trackGameObjects& level) {
    level.tranparancy = 0;
    level.tranparancy1 = 1;
    level.fadeOut();
}

void slidePauseButton(engine::Behaviour& requester, FaultLog& faults, bool shown, float duration) {
    hud::slideY(requester, faults, hud::pauseButton,
                {.y = shown ? hud::pauseShownY : hud::awayY, .duration = duration});
}

void showMessage(engine::Behaviour& requester, FaultLog& faults, std::string_view name,
                 bool shown) {
    engine::GameObject* message = requester.runtime().find(name);
    auto* sprite = message ? message->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) {
        faults.report(requester,
                      typeName(requester) + ": no message sprite \"" + std::string(name) + "\"");
        return;
    }
    sprite->color = {1, 1, 1, shown ? 1.0f : 0.0f};
}

void removeMapIcon(engine::Behaviour& requester, FaultLog& faults, engine::GameObject& object) {
    if (auto* icon = engine::MapIcon::findIn(object))
        icon->remove();
    else
        faults.report(requester, typeName(requester) + ": no map icon on " + object.name());
}

void hideMesh(engine::Behaviour& requester, FaultLog& faults, engine::GameObject& object) {
    if (auto* mesh = object.getComponent<engine::Renderer>())
        mesh->setEnabled(false);
    else
        faults.report(requester, typeName(requester) + ": no renderer on " + object.name());
}

void disableOwnBoxCollider(engine::Behaviour& requester, FaultLog& faults) {
    if (auto* box = requester.gameObject().getComponent<engine::BoxCollider>())
        box->setEnabled(false);
    else
        faults.report(requester, typeName(requester) + ": no box collider on " +
                                     requester.gameObject().name());
}

engine::GameObject* childAt(engine::Behaviour& requester, FaultLog& faults,
                            engine::GameObject& object, int index) {
    if (index >= 0 && static_cast<size_t>(index) < object.children().size())
        return object.children()[static_cast<size_t>(index)].get();
    faults.report(requester, typeName(requester) + ": " + object.name() + " has no child " +
                                 std::to_string(index));
    return nullptr;
}

void setOwnChildActive(engine::Behaviour& requester, FaultLog& faults, int index, bool on) {
    if (engine::GameObject* child = childAt(requester, faults, requester.gameObject(), index))
        child->setActive(on);
}

}  // namespace firebell
