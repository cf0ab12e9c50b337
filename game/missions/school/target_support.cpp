/*
 * Lookup helpers that act on a component when it is found: a missing environCheck goes into the
 * caller's fault log, while a missing map icon is passed over silently, so callers need no check
 * of their own first.
 */
#include "game/missions/school/target_support.h"

#include "engine/kits/mini_map.h"
#include "engine/reflect/type_info.h"
#include "game/level/environ_check.h"

namespace firebell {

void enableEnvironCheck(engine::GameObject& character, const engine::Behaviour& who,
                        FaultLog& faults) {
    if (auto* areaSwitch = character.getComponent<environCheck>())
        areaSwitch->setEnabled(true);
    else
        faults.report(who,
                      who.typeInfo().name + ": \"" + character.name() + "\" has no environCheck");
}

void removeMapIconIfAny(engine::GameObject& holder) {
    if (auto* icon = engine::MapIcon::findIn(holder)) icon->remove();
}

void hideMapIcon(engine::GameObject& holder) {
    if (auto* icon = engine::MapIcon::findIn(holder)) icon->hide();
}

}  // namespace firebell
