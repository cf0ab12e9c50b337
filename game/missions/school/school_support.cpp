/*
 * These helpers look up the object or component a campus mission wants to change, then make one
 * small change to it. When the lookup fails, most of them write a line to the caller's FaultLog
 * and carry on, so an incomplete scene loses an effect without stopping the mission. The two icon
 * helpers that take only a holder stay silent.
 */
#include "game/missions/school/school_support.h"

#include <string>

#include "engine/core/object.h"
#include "engine/kits/mini_map.h"
#include "engine/media/renderer.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/environ_check.h"
#include "game/level/hud_tweens.h"
#include "game/level/track_game_objects.h"

namespace firebell {

namespace {
std::string typeName(const engine::Behaviour& who) {
    return std::string(who.typeInfo().name);
}
}  // namespace

engine::GameObject* playerRoot(engine::Collider& other) {
    // Starting from the root lets a touch by any collider in the player's hierarchy count, as the
    // tag is read there only.
    engine::GameObject& root = other.gameObject().root();
    return root.compareTag("Player") ? &root : nullptr;
}

void startScreenFade(trackGameObjects& level) {
    // Both fields are put back before fadeOut() runs, whatever an earlier fade left in them.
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
    engine::GameObject* message = findObject(requester, name, faults);
    if (!message) return;
    auto* sprite = message->getComponent<engine::SpriteRenderer>();
    if (!sprite) {
        faults.report(requester, typeName(requester) + ": \"" + std::string(name) +
                                     "\" has no sprite to show");
        return;
    }
    // The whole colour is overwritten, so a tint set in the scene is lost; the object's active
    // state is left alone.
    sprite->color = {1, 1, 1, shown ? 1.0f : 0.0f};
}

// The one-argument overload does the removal; this one only adds the fault line when no icon was
// found.
void removeMapIcon(engine::Behaviour& requester, FaultLog& faults, engine::GameObject& object) {
    if (!removeMapIcon(object))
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
    // The sign is tested before the cast, because -1 as a size_t would be a huge number. With two
    // children, 0 and 1 pass and 2 is reported.
    if (index >= 0 && static_cast<size_t>(index) < object.children().size())
        return object.children()[static_cast<size_t>(index)].get();
    faults.report(requester, typeName(requester) + ": " + object.name() + " has no child " +
                                 std::to_string(index));
    return nullptr;
}

// A bad index has already been reported by childAt, so a null child is simply skipped here.
void setOwnChildActive(engine::Behaviour& requester, FaultLog& faults, int index, bool on) {
    if (engine::GameObject* child = childAt(requester, faults, requester.gameObject(), index))
        child->setActive(on);
}

void enableEnvironCheck(engine::GameObject& character, const engine::Behaviour& who,
                        FaultLog& faults) {
    if (auto* areaSwitch = character.getComponent<environCheck>())
        areaSwitch->setEnabled(true);
    else
        faults.report(who,
                      who.typeInfo().name + ": \"" + character.name() + "\" has no environCheck");
}

bool removeMapIcon(engine::GameObject& holder) {
    auto* icon = engine::MapIcon::findIn(holder);
    if (icon) icon->remove();
    // The pointer is only compared with null, not followed, since remove() has already run on the
    // icon.
    return icon != nullptr;
}

void hideMapIcon(engine::GameObject& holder) {
    // Having no icon is accepted without a fault line, and the caller is not told.
    if (auto* icon = engine::MapIcon::findIn(holder)) icon->hide();
}

}  // namespace firebell
