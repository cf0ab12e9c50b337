#include "game/services/server_icon_ad.h"

#include <algorithm>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/kits/settings.h"
#include "engine/media/camera.h"
#include "engine/net/http.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"
#include "game/services/services.h"

namespace firebell {

engine::Ref<ServerIconAD> ServerIconAD::serverAdInstance;

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->setActive(on);
}

// Every object of a tree, inactive ones too: a panel that is closed still holds buttons.
void forEachObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& fn) {
    fn(object);
    for (const auto& child : object.children())
        forEachObject(*child, fn);
}

}  // namespace

ServerIconAD* ServerIconAD::Instance() {
    ServerIconAD* live = serverAdInstance.get();
    return live && !live->destroying() ? live : nullptr;
}

void ServerIconAD::awake() {
    canvasActive = false;
    if (ServerIconAD* live = Instance(); live && live != this) {
        duplicate_ = true;
        live->takeOver(*this);
        gameObject().destroy();
        return;
    }
    serverAdInstance = this;
    for (const auto& placement : iconsPlacements)
        setActive(placement, false);
    std::string url = fetchURL;
    if (url.empty())
        if (const auto* settings = runtime().service<engine::Settings>())
            url = settings->get(engine::setting::kCrossPromotionUrl);
    startRoutine(fetchList(std::move(url)));
}

void ServerIconAD::start() {
    if (duplicate_) return;
    // Not in awake: moving a root to the kept objects while its scene is being brought to life
    // would shift the scene's list of roots under the runtime's feet.
    runtime().keepAcrossLoads(gameObject().root());
    if (auto* canvas = gameObject().getComponentInParent<engine::Canvas>())
        canvas->renderCamera = engine::Camera::main(runtime());
}

engine::Routine ServerIconAD::fetchList(std::string url) {
    std::shared_ptr<engine::HttpRequest> request;
    bool fetched = false;
    while (!fetched) {
        auto* http = runtime().service<engine::Http>();
        if (runtime().device().reachability == engine::NetworkReachability::NotReachable) {
            co_await engine::seconds(waitTime);
            raiseWaitTime();
        } else if (!http) {
            log("ServerIconAD: no HTTP client; the promotion list is not fetched");
            fetched = true;
        } else {
            request = http->get(url);
            // A plain pointer in the condition: g++ 12 destroys a shared_ptr captured by a
            // lambda inside a co_await operand twice. `request` keeps it alive meanwhile.
            const engine::HttpRequest* pending = request.get();
            co_await engine::until([pending] { return pending->done(); });
            if (request->ok() && request->status() == 200) {
                takeBody(request->body());
                fetched = true;
            } else {
                // The address is a setting and stays out of the log; the status says enough.
                const std::string why = request->status()
                                            ? "status " + std::to_string(request->status())
                                            : std::string("no response");
                log("ServerIconAD: the promotion list did not load (" + why + "); next try in " +
                    std::to_string(waitTime) + " s");
                request.reset();
                co_await engine::seconds(waitTime);
                raiseWaitTime();
            }
        }
    }
}

void ServerIconAD::takeBody(const std::string& body) {
    auto list = engine::readRecordList<IconAd>(body);
    if (!list) {
        log("ServerIconAD: the promotion list does not read: " + list.error());
        return;
    }
    for (const std::string& skipped : list->skipped)
        log("ServerIconAD: promotion list " + skipped);
    takeList(std::move(list->records));
}

void ServerIconAD::raiseWaitTime() {
    if (waitTime < kMaxWaitTime) ++waitTime;
}

void ServerIconAD::takeList(std::vector<IconAd> ads) {
    const std::string& own = runtime().device().applicationIdentifier;
    std::erase_if(ads, [&](const IconAd& ad) { return !ad.active || ad.bundle_id == own; });
    fetchedAds = std::move(ads);
    for (size_t i = 0; i < fetchedAds.size(); ++i)
        downloadIcon(i);
    adsFetched = true;
    showPlacements();
}

void ServerIconAD::downloadIcon(size_t index) {
    auto* http = runtime().service<engine::Http>();
    if (!http) return;
    engine::Ref<ServerIconAD> self(this);
    downloads_.push_back(http->getImage(
        fetchedAds[index].image_link, engine::Http::kDefaultTimeoutSeconds,
        [self, index](const engine::ImageRequest& download) {
            ServerIconAD* service = self.get();
            if (!service || index >= service->fetchedAds.size()) return;
            IconAd& ad = service->fetchedAds[index];
            if (!download.ok()) {
                service->log("ServerIconAD: the icon of " + ad.bundle_id +
                             " did not load (status " + std::to_string(download.status()) + ")");
                return;
            }
            const engine::DecodedImage& image = download.image();
            if (image.width > kMaxIconSide || image.height > kMaxIconSide) {
                service->log("ServerIconAD: the icon of " + ad.bundle_id + " is " +
                             std::to_string(image.width) + " x " + std::to_string(image.height) +
                             " pixels, more than " + std::to_string(kMaxIconSide) +
                             " on a side; not shown");
                return;
            }
            ad.takeImage(image);
        }));
}

void ServerIconAD::showPlacements() {
    const size_t shown = std::min(fetchedAds.size(), iconsPlacements.size());
    for (size_t i = 0; i < shown; ++i)
        setActive(iconsPlacements[i], true);
    if (fetchedAds.empty()) setActive(AdsPanel, false);
}

void ServerIconAD::takeOver(ServerIconAD& copy) {
    // The copy's scene is the one on screen now; what this instance held belonged to a scene
    // that is gone or going.
    AdsPanel = copy.AdsPanel;
    moreGamesButton = copy.moreGamesButton;
    iconsPlacements = copy.iconsPlacements;
    canvasActive = false;
    retargetButtons(copy.gameObject());
    for (const auto& placement : iconsPlacements)
        setActive(placement, false);
    if (adsFetched) showPlacements();
}

void ServerIconAD::retargetButtons(engine::GameObject& from) {
    engine::Scene* scene = from.scene();
    if (!scene) return;
    for (const auto& root : scene->roots())
        forEachObject(*root, [&](engine::GameObject& object) {
            for (auto* button : object.getComponents<engine::Button>())
                if (button->target.get() == &from) button->target = &gameObject();
        });
}

void ServerIconAD::MoreGamesClicked() {
    if (fetchedAds.empty()) {
        setActive(AdsPanel, false);
        return;
    }
    setActive(AdsPanel, true);
    adsHideBanner(runtime());
    canvasActive = true;
    setActive(moreGamesButton, false);
}

void ServerIconAD::CancelMoreGames() {
    setActive(AdsPanel, false);
    adsShowBanner(runtime());
    canvasActive = false;
    setActive(moreGamesButton, true);
}

void ServerIconAD::ShowAdsPanel() {
    setActive(AdsPanel, true);
}

void ServerIconAD::HideAdsPanel() {
    setActive(AdsPanel, false);
}

void ServerIconAD::SwitchScene() {
    auto* scenes = runtime().service<engine::SceneManager>();
    if (!scenes) {
        log("ServerIconAD: no scene manager to load scenes with");
        return;
    }
    scenes->loadScene(scenes->activeScene().buildIndex() == 0 ? 1 : 0);
}

void ServerIconAD::ShowAdIcon(int index) {
    if (index < 0 || static_cast<size_t>(index) >= fetchedAds.size()) return;
    const IconAd& ad = fetchedAds[static_cast<size_t>(index)];
    if (!ad.ready) return;
    if (auto* old = gameObject().getComponent<engine::BoxCollider>()) runtime().destroy(*old);
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = &gameObject().addComponent<engine::SpriteRenderer>();
    sprite->sprite = ad.spriteRunTime;
    const engine::Vector2 size = ad.spriteRunTime->size();
    gameObject().addComponent<engine::BoxCollider>().setSize({size.x, size.y, 0.2f});
}

void ServerIconAD::describe(engine::Describe<ServerIconAD>& d) {
    d.field("adsFetched", &ServerIconAD::adsFetched);
    d.field("waitTime", &ServerIconAD::waitTime);
    d.field("fetchURL", &ServerIconAD::fetchURL);
    d.field("AdsPanel", &ServerIconAD::AdsPanel);
    d.field("iconsPlacements", &ServerIconAD::iconsPlacements);
    d.field("canvasActive", &ServerIconAD::canvasActive);
    d.field("moreGamesButton", &ServerIconAD::moreGamesButton);
    d.op("MoreGamesClicked", &ServerIconAD::MoreGamesClicked);
    d.op("CancelMoreGames", &ServerIconAD::CancelMoreGames);
    d.op("ShowAdsPanel", &ServerIconAD::ShowAdsPanel);
    d.op("HideAdsPanel", &ServerIconAD::HideAdsPanel);
    d.op("SwitchScene", &ServerIconAD::SwitchScene);
    d.op("ShowAdIcon", &ServerIconAD::ShowAdIcon);
}
FIREBELL_COMPONENT(ServerIconAD)

}  // namespace firebell
