#include "engine/testing/stage.h"

#include <cmath>

namespace engine::testing {

Stage::Stage() : runtime_(std::make_unique<Runtime>()) {}

Stage::~Stage() = default;

void Stage::advance(double seconds) {
    frames(static_cast<int>(std::lround(seconds / frameSeconds_)));
}

void Stage::frames(int count) {
    for (int i = 0; i < count; ++i)
        runtime_->frame(frameSeconds_);
}

GameObject* Stage::find(std::string_view nameOrPath) const {
    return runtime_->find(nameOrPath);
}

GameObject* Stage::path(std::string_view p) const {
    if (GameObject* o = runtime_->scene().findPath(p)) return o;
    return runtime_->keptScene().findPath(p);
}

}  // namespace engine::testing
