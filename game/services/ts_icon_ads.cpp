/*
 * Hides the placement's picture and button at start, then polls the promotion service until the
 * record at indexOfAd has its icon, puts that icon on the image, hooks up the tap and reveals
 * both. Polling ends for good once the list is in but holds no active record at that index. The
 * record is looked up by index again at each use, never kept across a wait.
 */
#include "game/services/ts_icon_ads.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/server_icon_ad.h"

namespace firebell {

void TSIconAds::start() {
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setEnabled(false);
    if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(false);
    startRoutine(waitForIcon());
}

engine::Routine TSIconAds::waitForIcon() {
    for (;;) {
        // A scene without the service polls at the first interval until one sets itself up.
        const ServerIconAD* service = ServerIconAD::Instance();
        co_await engine::seconds(service ? service->waitTime : 1);
        // Fetched again because the live instance can change or vanish during the wait.
        service = ServerIconAD::Instance();
        if (!service || !service->adsFetched) continue;
        // With three apps listed, indices 0 to 2 go on and index 3 stops here.
        if (indexOfAd < 0 || static_cast<size_t>(indexOfAd) >= service->fetchedAds.size())
            co_return;
        const IconAd& ad = service->fetchedAds[static_cast<size_t>(indexOfAd)];
        if (!ad.active) co_return;
        if (ad.ready) {
            show();
            co_return;
        }
    }
}

// Runs straight after waitForIcon's checks with no suspension between, which is why the service
// and index are used unchecked.
void TSIconAds::show() {
    const IconAd& ad = ServerIconAD::Instance()->fetchedAds[static_cast<size_t>(indexOfAd)];
    auto* image = gameObject().getComponent<engine::Image>();
    auto* button = gameObject().getComponent<engine::Button>();
    if (image) image->sprite = ad.spriteRunTime;
    showingAd = true;
    // The listener holds a Ref instead of this, so a tap arriving after the placement is gone
    // finds null.
    engine::Ref<TSIconAds> self(this);
    if (button)
        button->addListener([self] {
            if (TSIconAds* placement = self.get()) placement->onclick();
        });
    // Enabled last, once the sprite and the listener are in place.
    if (image) image->setEnabled(true);
    if (button) button->setEnabled(true);
}

void TSIconAds::onclick() {
    if (!showingAd) return;
    const ServerIconAD* service = ServerIconAD::Instance();
    if (!service || indexOfAd < 0 || static_cast<size_t>(indexOfAd) >= service->fetchedAds.size())
        return;
    service->fetchedAds[static_cast<size_t>(indexOfAd)].CallIcon(runtime());
}

void TSIconAds::describe(engine::Describe<TSIconAds>& d) {
    d.field("indexOfAd", &TSIconAds::indexOfAd);
    d.field("showingAd", &TSIconAds::showingAd);
    d.op("onclick", &TSIconAds::onclick);
}
FIREBELL_COMPONENT(TSIconAds)

}  // namespace firebell
