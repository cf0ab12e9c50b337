#pragma once
// Scene steps the truck, crane, loading and digging missions share. Each finds its objects by
// name in the running scene and reports a missing one once through the caller's FaultLog, so a
// scene short of an object plays on without it.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell::vehicle {

/// The active scene object `name`, or null with one fault line.
engine::GameObject* named(engine::Behaviour& who, FaultLog& faults, std::string_view name);

/// Sets `name`'s local position and local Euler angles (degrees), through the level controller.
void placeLocal(engine::Behaviour& who, FaultLog& faults, std::string_view name,
                const engine::Vector3& position, const engine::Vector3& rotation);
/// Sets `name`'s local position and world Euler angles (degrees), through the level controller.
void placeWorldTurn(engine::Behaviour& who, FaultLog& faults, std::string_view name,
                    const engine::Vector3& position, const engine::Vector3& rotation);

/// Makes the rigid body of `name` kinematic or physical.
void setKinematic(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on);
/// Switches `name` off (or on, when it is still active).
void setActive(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on);
/// Switches the renderer on `name` on or off.
void setRenderer(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on);

/// The vehicle a collider belongs to: the object of its rigid body, else its root object.
engine::GameObject& vehicleOf(engine::Collider& collider);
/// Stops a vehicle where it stands: still, kinematic, its throttle let go and its controls off,
/// so neither the physics nor a pedal held before the stop moves it on.
void freezeVehicle(engine::GameObject& vehicle);
/// Hands a frozen vehicle back to the player: physical again with its controls on.
void releaseVehicle(engine::GameObject& vehicle);

/// The crane buttons "btn1" to "btn4" slide off screen (1 and 2 left, 3 and 4 right) over 1 s.
void buttonsOut(engine::Behaviour& who, FaultLog& faults);
/// "button5" slides in local space along x to `x` over 1 s.
void slideButton5(engine::Behaviour& who, FaultLog& faults, float x);

}  // namespace firebell::vehicle
