/*
 * Moves pieces one at a time from a pick-up volume to a truck. `liftSlab` hangs a piece on
 * "Slabs", and `loadSlabs` passes it to the holder that `kLoads` gives for the level and load
 * number. They take turns through the GameManager: `liftslabs` blocks another lift while a piece
 * is carried, and `onceTime` blocks another hand-over until the next lift. The last load hands
 * control to the truck through `showDest` and opens the parking goal.
 */
#include "game/missions/vehicle/slabs.h"

#include <array>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/reflect/describe.h"
#include "game/missions/vehicle/vehicle_steps.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {

using engine::Vector3;

constexpr std::string_view kArrow = "arrowPoint51";

struct Load {
    int level;
    // Number of the load within its level, starting at 1, since `countSlabs` goes up before the
    // lookup.
    int count;
    std::string_view holder;
    // Child index under `holder`, read after the piece has been attached there. It rises with each
    // load on the same holder, 2 and then 3, and starts again at 2 when level 8 changes to
    // "TruckSlabs1".
    int index;
    int position;  // slab template number
    int rotation;  // slab template number, 0 for none
    // Tag given to the placed piece. It differs from the plural tags that `liftable` accepts
    // ("slab" against "slabs"), so a piece on the truck cannot be picked up again.
    std::string_view tag;
    bool last;
    // Read for the `last` row of a level; the other rows leave it empty.
    Vector3 parking;
};

constexpr std::array kLoads{
    Load{1, 1, "TruckSlabs", 2, 1, 0, "slab", false, {}},
    Load{1, 2, "TruckSlabs", 3, 2, 0, "slab", true, {184.8f, 27.3f, 95.1f}},
    Load{2, 1, "Path3", 6, 1, 0, "slab", false, {}},
    Load{2, 2, "Path3", 7, 2, 0, "slab", true, {307.6f, 27, 645.3f}},
    Load{3, 1, "TruckSlabs", 2, 1, 0, "cement", false, {}},
    Load{3, 2, "TruckSlabs", 3, 2, 0, "cement", true, {306.09f, 27, 648.7f}},
    Load{4, 1, "TruckSlabs", 2, 1, 1, "Brick", false, {}},
    Load{4, 2, "TruckSlabs", 3, 2, 1, "Brick", true, {306.09f, 27, 648.7f}},
    Load{8, 1, "TruckSlabs", 2, 3, 3, "slab", false, {}},
    Load{8, 2, "TruckSlabs", 3, 4, 4, "slab", false, {}},
    Load{8, 3, "TruckSlabs1", 2, 1, 1, "cement", false, {}},
    Load{8, 4, "TruckSlabs1", 3, 2, 2, "cement", true, {304.8f, 27, 647.2f}},
};

const Load* findLoad(int level, int count) {
    for (const Load& load : kLoads)
        if (load.level == level && load.count == count) return &load;
    return nullptr;
}

// Whether a piece with `tag` may be lifted in `level` after `loaded` loads.
bool liftable(int level, const engine::GameObject& piece, int loaded) {
    switch (level) {
        case 1:
        case 2:
            return piece.compareTag("slabs");
        case 3:
            return piece.compareTag("cements");
        case 4:
            return piece.compareTag("Bricks");
        case 8:
            // `loaded` counts finished loads: at 0 and 1 slabs may still be lifted, from 2 on just
            // cement, which matches the tags of the four rows for level 8.
            return (piece.compareTag("slabs") && loaded < 2) || piece.compareTag("cements");
        default:
            return false;
    }
}

}  // namespace

// Lifting.

void liftSlab::onTriggerEnter(engine::Collider& other) {
    log("showarrow");
    auto* loader = col ? col->getComponent<loadSlabs>() : nullptr;
    if (!loader) faults_.report(*this, "liftSlab: col carries no loadSlabs");
    // Without a `loadSlabs` to ask, the loading counts as unfinished and the arrow comes on.
    if (!loader || !loader->hideArrow) vehicle::setRenderer(*this, faults_, kArrow, true);

    GameManager& game = GameManager::Instance(runtime());
    const int level = storedLevel(runtime());
    engine::GameObject& piece = other.gameObject();
    if (game.liftslabs || !liftable(level, piece, game.countSlabs)) return;
    engine::GameObject* holder = vehicle::named(*this, faults_, "Slabs");
    // Leaving here changes neither the piece nor the flags, so a later entry can try again.
    if (!holder) return;
    piece.transform().setParent(&holder->transform());
    if (tempSlab) {
        // The template's world position is applied after the parenting, so the holder's own
        // placement does not shift it.
        piece.transform().setPosition(tempSlab->transform().position());
        if (level == 4 || level == 8)
            piece.transform().setRotation(tempSlab->transform().rotation());
    } else {
        faults_.report(*this, "liftSlab: tempSlab is not set");
    }
    // The two flags pass the turn on: `loadSlabs` will now accept a hand-over, and no second piece
    // can be lifted until it has taken this one.
    game.onceTime = false;
    game.liftslabs = true;
}

void liftSlab::describe(engine::Describe<liftSlab>& d) {
    d.field("tempSlab", &liftSlab::tempSlab);
    d.field("col", &liftSlab::col);
}
FIREBELL_COMPONENT(liftSlab)

// Loading.

void loadSlabs::onTriggerEnter(engine::Collider& other) {
    GameManager& game = GameManager::Instance(runtime());
    if (other.gameObject().name() != "SlabContainer" || game.onceTime) return;
    // In level 8 the third hand-over counts 2 to 3 and finds the "TruckSlabs1" row: child 2,
    // templates 1 and 1, tag "cement".
    engine::countUp(game.countSlabs);
    const Load* load = findLoad(storedLevel(runtime()), game.countSlabs);
    if (!load) return;

    engine::GameObject* carrier = vehicle::named(*this, faults_, "Slabs");
    engine::GameObject* holder = vehicle::named(*this, faults_, load->holder);
    // The carried piece is taken to be the second child, so "Slabs" needs exactly one other child
    // ahead of it.
    engine::Transform* carried = carrier ? carrier->transform().child(1) : nullptr;
    if (carrier && !carried) faults_.report(*this, "loadSlabs: \"Slabs\" carries no piece");
    if (carried && holder) {
        carried->setParent(&holder->transform());
        engine::Transform* placed = holder->transform().child(static_cast<size_t>(load->index));
        engine::GameObject* position = slab(load->position);
        if (placed && position) {
            placed->setPosition(position->transform().position());
            // Zero means the piece keeps its rotation. It must not reach `slab`, which subtracts 1
            // to get an array index.
            if (load->rotation)
                if (engine::GameObject* turn = slab(load->rotation))
                    placed->setRotation(turn->transform().rotation());
            placed->gameObject().setTag(std::string(load->tag));
        } else if (!placed) {
            faults_.report(*this, "loadSlabs: \"" + std::string(load->holder) + "\" has no child " +
                                      std::to_string(load->index));
        }
    }
    // More loads follow: lifting is allowed again, while `onceTime` keeps the container from
    // counting twice before the next lift. After the last load `liftslabs` stays true, so no
    // further piece can be lifted.
    if (!load->last) {
        game.liftslabs = false;
        vehicle::setRenderer(*this, faults_, kArrow, false);
        log("firstslab");
        game.onceTime = true;
        return;
    }
    showDest();
    vehicle::placeWorldTurn(*this, faults_, "PakingPoint", load->parking, {90, 0, 0});
    // Every piece is on the truck: the parking goal now wins the level for it.
    game.parkingGoalOpen = true;
    game.onceTime = true;
}

void loadSlabs::showDest() {
    // The player leaves the lifter for the truck: control goes with the bodies.
    if (engine::GameObject* truck = vehicle::named(*this, faults_, "Model_Trucks_Flatbed1"))
        vehicle::releaseVehicle(*truck);
    if (engine::GameObject* lifter = vehicle::named(*this, faults_, "Model_Misc_Buggy"))
        vehicle::freezeVehicle(*lifter);
    vehicle::slideButton5(*this, faults_, 8);
    // `liftSlab` reads this on each entry; without it, the next object in the pick-up volume would
    // switch the arrow back on.
    hideArrow = true;
    vehicle::setRenderer(*this, faults_, kArrow, false);
}

// `number` must be 1 to 4, as in `kLoads`; there is no range check. An unset template is reported
// and comes back as null, which the callers test.
engine::GameObject* loadSlabs::slab(int number) {
    const engine::Ref<engine::GameObject>* slabs[] = {&slab1, &slab2, &slab3, &slab4};
    engine::GameObject* found = slabs[number - 1]->get();
    if (!found) faults_.report(*this, "loadSlabs: slab" + std::to_string(number) + " is not set");
    return found;
}

void loadSlabs::describe(engine::Describe<loadSlabs>& d) {
    d.field("slab1", &loadSlabs::slab1);
    d.field("slab2", &loadSlabs::slab2);
    d.field("slab3", &loadSlabs::slab3);
    d.field("slab4", &loadSlabs::slab4);
    d.field("hideArrow", &loadSlabs::hideArrow);
    d.op("showDest", &loadSlabs::showDest);
}
FIREBELL_COMPONENT(loadSlabs)

}  // namespace firebell
