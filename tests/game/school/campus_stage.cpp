/*
 * Builds a school level that waits before its first frame, lets a test run it into play, and
 * probes its objects by path.
 */
#include "tests/game/school/campus_stage.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"

namespace firebell::testing {

namespace {
constexpr int kSchoolLevel = 1;
}

CampusStage::CampusStage(std::string_view fixture)
    : SchoolStage(std::string(fixture), kSchoolLevel, Unstarted{}) {}

void CampusStage::play() {
    advance(6.5);
}

float CampusStage::y(std::string_view p) {
    return path(p)->transform().localPosition().y;
}

bool CampusStage::active(std::string_view p) {
    // An object inside a hidden area counts as inactive too.
    return path(p)->activeInHierarchy();
}

bool CampusStage::standsAt(std::string_view body, std::string_view marker) {
    const engine::Transform& b = path(body)->transform();
    const engine::Transform& m = path(marker)->transform();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    return engine::distance(b.position(), m.position()) < 1e-3f &&
           std::abs(glm::dot(b.rotation(), m.rotation())) > 1 - 1e-5f;
}

}  // namespace firebell::testing
