/*
 * Hands the station's component types to the registry in one call. LeftDoor and RightDoor are
 * added beside TrainDoors, which collects them as separate components at start; their base
 * DoorLeaf is abstract, so no object of that type can exist to be registered.
 */
#include "game/station/station.h"

#include "game/station/camera_shake.h"
#include "game/station/gate.h"
#include "game/station/service_door.h"
#include "game/station/ticket_machine.h"
#include "game/station/timer.h"
#include "game/station/train1.h"
#include "game/station/train_doors.h"
#include "game/station/train_pa.h"
#include "game/station/turnstile_arm.h"
#include "game/station/vending_machine.h"

namespace firebell {

void registerStationTypes(engine::Registry& registry) {
    registry.add<Timer>();
    registry.add<Train1>();
    registry.add<TrainDoors>();
    registry.add<LeftDoor>();
    registry.add<RightDoor>();
    registry.add<Train_PA>();
    registry.add<CameraShake>();
    registry.add<TicketMachine>();
    registry.add<VendingMachine>();
    registry.add<ServiceDoor>();
    registry.add<Gate>();
    registry.add<TurnstileArm>();
}

}  // namespace firebell
