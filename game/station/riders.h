#pragma once
// Bodies that the train and the announcement zone carry as children while they are inside.
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace firebell {

/// The object a contact belongs to: its body's, so a collider on a child counts as the body.
engine::GameObject& bodyOf(engine::Collider& collider);
/// Detaches `body` from `carrier` when it is still its child. Walking from one carrier into
/// another may report the first one's exit after the second one's enter, and that exit must not
/// take the body off the second.
void letGo(engine::GameObject& body, engine::Transform& carrier);

}  // namespace firebell
