/*
 * Each collision is logged, then the projectile's own root, not the body it hit, decides whether
 * the projectile is destroyed.
 */
#include "game/missions/school/projectile_collide.h"

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace firebell {

void projectileCollide::onCollisionEnter(const engine::Collision&) {
    log("destroy");
    if (!gameObject().root().compareTag("Player")) gameObject().destroy();
}

void projectileCollide::describe(engine::Describe<projectileCollide>&) {}
FIREBELL_COMPONENT(projectileCollide)

}  // namespace firebell
