#pragma once
// Operations by name: a message sends an operation name to an object, and every component on it
// that has the operation runs it. No receiver is not an error.
#include <string_view>

#include "engine/reflect/value.h"

namespace engine {

class Behaviour;
class GameObject;

/// Runs a named operation on one component; false when it has no such operation.
bool callOperation(Behaviour& component, std::string_view operation, const Value& arg = {});
/// Runs a named operation on every component of an object that has it; returns how many ran.
int sendMessage(GameObject& object, std::string_view operation, const Value& arg = {});

}  // namespace engine
