#include "engine/testing/stage.h"

#include <cmath>

#if FIREBELL_HAS_STORE
#include "engine/store/store.h"
#endif
#if FIREBELL_HAS_INPUT
#include "engine/input/input.h"
#endif
#if FIREBELL_HAS_NET
#include "engine/net/http.h"
#endif
#if FIREBELL_HAS_KITS
#include "engine/kits/kits.h"
#endif
#if FIREBELL_HAS_MEDIA
#include "engine/media/media.h"
#endif
#if FIREBELL_HAS_UI
#include "engine/ui/ui.h"
#endif

namespace engine::testing {

Stage::Stage() : runtime_(std::make_unique<Runtime>()) {
#if FIREBELL_HAS_STORE
    installMemoryPrefs(*runtime_);
#endif
#if FIREBELL_HAS_INPUT
    installInput(*runtime_);
#endif
#if FIREBELL_HAS_NET
    installHttp(*runtime_);
#endif
#if FIREBELL_HAS_MEDIA
    installMedia(*runtime_);
    registerMediaTypes(registry_);
#endif
#if FIREBELL_HAS_UI
    installUi(*runtime_);
    registerUiTypes(registry_);
#endif
#if FIREBELL_HAS_KITS
    installKits(*runtime_);  // built-in settings, no analytics file
    registerKitTypes(registry_);
#endif
}

Prefs& Stage::prefs() {
    return *runtime_->service<Prefs>();
}

Input& Stage::input() {
    return *runtime_->service<Input>();
}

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
