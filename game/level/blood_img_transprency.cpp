#include "game/level/blood_img_transprency.h"

#include <array>

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"

namespace firebell {

namespace {
constexpr float kPulseStepSeconds = 0.2f;
constexpr std::array<float, 3> kPulse = {0.8f, 0.3f, 0};
}  // namespace

void bloodImgTransprency::start() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
    stopCoroutine = false;
}

void bloodImgTransprency::setAlpha(float alpha, bool enable) {
    // A fire entered before this component's first frame still blinks it.
    if (!mainScript) mainScript = runtime().findObjectOfType<trackGameObjects>();
    engine::Image* image =
        mainScript && mainScript->myVars ? mainScript->myVars->bloodImg.get() : nullptr;
    if (!image) {
        faults_.report(*this, "bloodImgTransprency: no scriptVariables bloodImg");
        return;
    }
    if (enable) image->setEnabled(true);
    image->color = {1, 1, 1, alpha};
}

engine::Routine bloodImgTransprency::startTranspaernt(engine::Ref<bloodImgTransprency> overlay) {
    // A loop rather than a sequence starting itself again, so a long stay in a fire holds one
    // frame of the sequence and not one per pulse.
    while (overlay) {
        for (size_t step = 0; step < kPulse.size() && overlay; ++step) {
            overlay->setAlpha(kPulse[step], step == 0);
            co_await engine::seconds(kPulseStepSeconds);
        }
        if (!overlay || overlay->stopCoroutine) co_return;
    }
}

void bloodImgTransprency::describe(engine::Describe<bloodImgTransprency>& d) {
    d.field("mainScript", &bloodImgTransprency::mainScript);
    d.field("stopCoroutine", &bloodImgTransprency::stopCoroutine);
}
FIREBELL_COMPONENT(bloodImgTransprency)

}  // namespace firebell
