// Slab loading: the load table with its holders, indices, templates and tags, the end of the
// loading, the lock between lifting and loading, level 8's third slab and the guidance arrow.
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/case_name.h"
#include "game/missions/vehicle/slabs.h"
#include "tests/game/vehicle/vehicle_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::VehicleStage;

// The holders already have children, and that decides the indices in the table: two under
// TruckSlabs put the first piece at index 2, six under Path3 put it at index 6. Each template has
// its own yaw, 10 to 40 degrees for S1 to S4 and 45 for Temp, so a piece's yaw tells which
// template it was turned like.
constexpr const char* kLoading = R"(
    {"name": "Slabs", "position": [0, 1, 0], "children": [{"name": "Forks"}]},
    {"name": "TruckSlabs", "children": [{"name": "F0"}, {"name": "F1"}]},
    {"name": "TruckSlabs1", "children": [{"name": "F0"}, {"name": "F1"}]},
    {"name": "Path3", "children": [{"name": "F0"}, {"name": "F1"}, {"name": "F2"}, {"name": "F3"},
                                   {"name": "F4"}, {"name": "F5"}]},
    {"name": "arrowPoint51", "components": [{"type": "Renderer"}]},
    {"name": "button5"},
    {"name": "Model_Trucks_Flatbed1", "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": true}]},
    {"name": "Model_Misc_Buggy", "components": [{"type": "Rigidbody", "useGravity": false}]},
    {"name": "Temp", "position": [0, 2, 1], "rotation": [0, 45, 0]},
    {"name": "Bed", "children": [
        {"name": "S1", "position": [1, 0, 0], "rotation": [0, 10, 0]},
        {"name": "S2", "position": [2, 0, 0], "rotation": [0, 20, 0]},
        {"name": "S3", "position": [3, 0, 0], "rotation": [0, 30, 0]},
        {"name": "S4", "position": [4, 0, 0], "rotation": [0, 40, 0]}]},
    {"name": "PickUp", "position": [0, 0, 100], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "liftSlab", "tempSlab": "Temp", "col": "Loader"}]},
    {"name": "Loader", "position": [0, 0, 200], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "loadSlabs", "slab1": "Bed/S1", "slab2": "Bed/S2", "slab3": "Bed/S3",
         "slab4": "Bed/S4"}]},
    {"name": "SlabContainer", "position": [0, 0, 300], "components": [{"type": "BoxCollider"}]},
    {"name": "Pieces", "position": [0, 0, -200], "children": [
        {"name": "Slab1", "position": [10, 0, 0], "tag": "slabs", "components": [{"type": "BoxCollider"}]},
        {"name": "Slab2", "position": [20, 0, 0], "tag": "slabs", "components": [{"type": "BoxCollider"}]},
        {"name": "Slab3", "position": [30, 0, 0], "tag": "slabs", "components": [{"type": "BoxCollider"}]},
        {"name": "Cement1", "position": [40, 0, 0], "tag": "cements", "components": [{"type": "BoxCollider"}]},
        {"name": "Cement2", "position": [50, 0, 0], "tag": "cements", "components": [{"type": "BoxCollider"}]},
        {"name": "Brick1", "position": [60, 0, 0], "tag": "Bricks", "components": [{"type": "BoxCollider"}]},
        {"name": "Brick2", "position": [70, 0, 0], "tag": "Bricks", "components": [{"type": "BoxCollider"}]}]})";

// World positions go through parent transforms in float arithmetic, so they are compared by
// distance and not for equality.
bool near(const Vector3& a, const Vector3& b) {
    return engine::distance(a, b) < 1e-3f;
}

// The piece itself enters the pick-up volume, so its tag and the current level can decide whether
// it is taken.
void lift(VehicleStage& s, const std::string& piece) {
    s.enter(s.find(piece), s.find("PickUp"));
}

// The body that enters is SlabContainer and not the carried piece, so the entry does not say which
// piece is to be loaded.
void load(VehicleStage& s) {
    s.enter(s.find("SlabContainer"), s.find("Loader"));
}

// One expected load. The index is the piece's child index in the holder afterwards, and the tag is
// the one it has after loading: Slab1 starts as "slabs" and must end as "slab".
struct Row {
    std::string piece;
    std::string holder;
    size_t index;
    const char* position;  // template path
    const char* rotation;  // template path, or null
    const char* tag;
};

// The rows are in loading order and build on each other, since each piece left in a holder moves
// the next one up an index. The parking place is where the goal must stand after the last row.
struct LevelLoads {
    const char* label;
    int level;
    std::vector<Row> rows;
    Vector3 parking;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LevelLoads. Without it, a failing case would be printed as raw bytes and not by its label.
void PrintTo(const LevelLoads& c, std::ostream* os) {
    *os << c.label;
}

// Level 8 is the one that changes holder halfway: its slabs take indices 2 and 3 of TruckSlabs at
// S3 and S4, then the cement starts again at index 2 of TruckSlabs1, at S1 and S2.
const std::vector<LevelLoads> kLevels = {
    {"level 1 slabs onto the truck",
     1,
     {{"Slab1", "TruckSlabs", 2, "Bed/S1", nullptr, "slab"},
      {"Slab2", "TruckSlabs", 3, "Bed/S2", nullptr, "slab"}},
     {184.8f, 27.3f, 95.1f}},
    {"level 2 slabs onto the path",
     2,
     {{"Slab1", "Path3", 6, "Bed/S1", nullptr, "slab"},
      {"Slab2", "Path3", 7, "Bed/S2", nullptr, "slab"}},
     {307.6f, 27, 645.3f}},
    {"level 3 cement",
     3,
     {{"Cement1", "TruckSlabs", 2, "Bed/S1", nullptr, "cement"},
      {"Cement2", "TruckSlabs", 3, "Bed/S2", nullptr, "cement"}},
     {306.09f, 27, 648.7f}},
    {"level 4 bricks turned like the first template",
     4,
     {{"Brick1", "TruckSlabs", 2, "Bed/S1", "Bed/S1", "Brick"},
      {"Brick2", "TruckSlabs", 3, "Bed/S2", "Bed/S1", "Brick"}},
     {306.09f, 27, 648.7f}},
    {"level 8 slabs then cement on two trucks",
     8,
     {{"Slab1", "TruckSlabs", 2, "Bed/S3", "Bed/S3", "slab"},
      {"Slab2", "TruckSlabs", 3, "Bed/S4", "Bed/S4", "slab"},
      {"Cement1", "TruckSlabs1", 2, "Bed/S1", "Bed/S1", "cement"},
      {"Cement2", "TruckSlabs1", 3, "Bed/S2", "Bed/S2", "cement"}},
     {304.8f, 27, 647.2f}},
};

class LoadTable : public ::testing::TestWithParam<LevelLoads> {};

// Each row is lifted and loaded in turn with its result checked at once. After the last row come
// the checks for the end of the loading, and finally the drive into the goal.
TEST_P(LoadTable, PutsEachPieceInItsPlaceAndEndsWithTheTruck) {
    const LevelLoads& c = GetParam();
    VehicleStage s;
    s.start(c.level, kLoading);
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const Row& row = c.rows[i];
        // A lifted piece must hang under Slabs and stand at Temp's world position. As Slabs is at
        // (0, 1, 0), that is (0, 1, 1) in local terms, so the world position is the one compared.
        lift(s, row.piece);
        ASSERT_EQ(s.find(row.piece)->parent(), s.find("Slabs")) << row.piece;
        EXPECT_TRUE(near(s.find(row.piece)->transform().position(), {0, 2, 1}));
        load(s);
        engine::Transform* placed = s.find(row.holder)->transform().child(row.index);
        ASSERT_NE(placed, nullptr) << row.holder << " " << row.index;
        EXPECT_EQ(placed->gameObject().name(), row.piece);
        EXPECT_TRUE(near(placed->position(), s.path(row.position)->transform().position()));
        // A row with a rotation template expects that template's yaw, which need not belong to its
        // position template: Brick2 in level 4 stands at S2 but is turned 10 degrees like S1, not
        // 20 like S2. The rows of levels 1 to 3 name none and expect 0.
        const float yaw = row.rotation ? s.path(row.rotation)->transform().eulerAngles().y
                          : (c.level == 4 || c.level == 8) ? 45
                                                           : 0;
        EXPECT_NEAR(placed->eulerAngles().y, yaw, 1e-2) << row.piece;
        EXPECT_EQ(placed->gameObject().tag(), row.tag);
        // These checks are for the state between two loads, when the next piece can be lifted.
        // They skip the last row, after which liftslabs must be true.
        if (i + 1 < c.rows.size()) {
            EXPECT_FALSE(s.game().liftslabs);
            EXPECT_FALSE(s.rendered("arrowPoint51"));
            EXPECT_TRUE(s.game().onceTime);
        }
    }
    // The line is logged for each load but the last, so two rows give one and the four rows of
    // level 8 give three.
    EXPECT_EQ(s.logged("firstslab"), static_cast<int>(c.rows.size()) - 1);
    EXPECT_TRUE(near(s.local("PakingPoint"), c.parking));
    EXPECT_NEAR(s.path("PakingPoint")->transform().eulerAngles().x, 90, 1e-2);
    EXPECT_TRUE(s.game().liftslabs) << "nothing more can be lifted";
    // In the scene the truck starts kinematic and the buggy does not, so both must have changed
    // over by the end of the loading.
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed1"));
    EXPECT_TRUE(s.kinematic("Model_Misc_Buggy"));
    EXPECT_TRUE(s.path("Loader")->getComponent<firebell::loadSlabs>()->hideArrow);
    s.advance(1.05);
    EXPECT_NEAR(s.local("button5").x, 8, 1e-4);

    // The arrow stays off at the pick-up now, and the truck's drive into the goal wins.
    lift(s, c.rows[0].piece);
    EXPECT_FALSE(s.rendered("arrowPoint51"));
    // The goal started far away at z = -300 and now stands at the parking place. The player's
    // truck enters it, and that entry must count as a win.
    s.enter(s.colliders(), s.find("PakingPoint"));
    EXPECT_TRUE(s.won());
}

// GoogleTest accepts only letters, digits and underscores in a case name, and the labels contain
// spaces, so they are converted first. Two labels that convert to the same name would clash.
INSTANTIATE_TEST_SUITE_P(Table, LoadTable, ::testing::ValuesIn(kLevels), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

// Three refusals in one play: a load before any lift, a piece of the wrong kind for the level, and
// a second piece while the first is still carried. Slab1 is never loaded here, which is what keeps
// Slab2 out.
TEST(Loading, TakesNothingBeforeTheFirstLiftAndOnePieceAtATime) {
    VehicleStage s;
    s.start(1, kLoading);
    load(s);
    EXPECT_EQ(s.game().countSlabs, 0) << "loading starts locked";
    lift(s, "Cement1");
    EXPECT_EQ(s.find("Cement1")->parent(), s.find("Pieces")) << "level 1 lifts slabs only";
    EXPECT_TRUE(s.rendered("arrowPoint51")) << "the arrow shows at every entry";
    lift(s, "Slab1");
    lift(s, "Slab2");
    EXPECT_EQ(s.find("Slab2")->parent(), s.find("Pieces")) << "one piece is carried already";
}

// Each slab is loaded before the next lift because one piece is carried at a time. Two slabs are
// all that level 8 takes.
TEST(Loading, Level8RefusesAThirdSlabButTakesCement) {
    VehicleStage s;
    s.start(8, kLoading);
    for (const char* piece : {"Slab1", "Slab2"}) {
        lift(s, piece);
        load(s);
    }
    // Cement1 is accepted straight after Slab3 is refused, which shows that the refusal concerns
    // slabs and is not a general lock on lifting.
    lift(s, "Slab3");
    EXPECT_EQ(s.find("Slab3")->parent(), s.find("Pieces"));
    lift(s, "Cement1");
    EXPECT_EQ(s.find("Cement1")->parent(), s.find("Slabs"));
}

// The load table above has no entry for level 5, so this load has no place to fill: the count goes
// from 0 to 1, but Slab2 stays where it is and the level is not won.
TEST(Loading, ALoadBeyondTheTableOnlyCounts) {
    VehicleStage s;
    s.start(5, kLoading);
    // No lift comes before this load, so the lock is opened by hand. A level starts with onceTime
    // true, and a load in that state takes nothing.
    s.game().onceTime = false;
    // With Forks moved out, the two slabs put in below are the only children of Slabs.
    s.path("Slabs/Forks")->transform().setParent(&s.find("Pieces")->transform());
    s.find("Slab1")->transform().setParent(&s.find("Slabs")->transform());
    s.find("Slab2")->transform().setParent(&s.find("Slabs")->transform());
    load(s);
    EXPECT_EQ(s.game().countSlabs, 1);
    EXPECT_EQ(s.find("Slab2")->parent(), s.find("Slabs"));
    EXPECT_FALSE(s.won());
}

}  // namespace
