#include "tests/game/school/campus_stage.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/state/progress_keys.h"

namespace firebell::testing {

namespace {
constexpr int kSchoolLevel = 1;
}

CampusStage::CampusStage(std::string_view fixture) {
    useLevelTable("school");
    save(keys::levelCondiotions, kSchoolLevel);
    EXPECT_TRUE(loadFile(std::string(FIREBELL_SCHOOL_FIXTURES) + "/" + std::string(fixture)));
}

void CampusStage::play() {
    advance(6.5);
}

trackGameObjects& CampusStage::track() {
    return *path("Track")->getComponent<trackGameObjects>();
}

bool CampusStage::won() {
    return path("PakingPoint")->getComponent<collisionDetector>()->gameWin;
}

float CampusStage::y(std::string_view p) {
    return path(p)->transform().localPosition().y;
}

bool CampusStage::active(std::string_view p) {
    return path(p)->activeInHierarchy();
}

bool CampusStage::standsAt(std::string_view body, std::string_view marker) {
    const engine::Transform& b = path(body)->transform();
    const engine::Transform& m = path(marker)->transform();
    return engine::distance(b.position(), m.position()) < 1e-3f &&
           std::abs(glm::dot(b.rotation(), m.rotation())) > 1 - 1e-5f;
}

long CampusStage::logged(std::string_view line) const {
    return std::count(log().begin(), log().end(), line);
}

}  // namespace firebell::testing
