#pragma once
// The cross-promotion service: once per run it fetches the list of the maker's other apps, drops
// inactive entries and the game's own, downloads their icons side by side, and shows as many icon
// placements as there are apps. One instance lives across scene loads; a copy in a scene entered
// later hands that scene's panel, button and placements to the live one and removes itself.
//
// A failed fetch is retried with the same back-off as an offline device (1, 2, ... 10 s): trying
// again at once would send a request a frame to a server that is down.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflect/describe.h"
#include "game/services/icon_ad.h"

namespace engine {
class ImageRequest;
}

namespace firebell {

class ServerIconAD : public engine::Behaviour {
    FIREBELL_TYPE(ServerIconAD)
  public:
    /// The one live instance; null until one has set itself up.
    static engine::Ref<ServerIconAD> serverAdInstance;

    /// Longest side of an icon accepted, in pixels; a larger picture never becomes ready.
    static constexpr int kMaxIconSide = 1024;
    /// Longest wait between fetch attempts, in seconds.
    static constexpr int kMaxWaitTime = 10;

    /// Promoted apps after filtering, in server order.
    std::vector<IconAd> fetchedAds;
    /// Set once the list has been parsed and filtered.
    bool adsFetched = false;
    /// Seconds between fetch attempts (1, raised by 1 per failed attempt up to 10); the icon
    /// placements poll at this interval too.
    int waitTime = 1;
    /// The list endpoint; empty takes the "crossPromotion.listUrl" setting.
    std::string fetchURL;
    /// The more-games panel.
    engine::Ref<engine::GameObject> AdsPanel;
    /// Icon placements: all hidden at start, the first N shown when N apps are listed.
    std::vector<engine::Ref<engine::GameObject>> iconsPlacements;
    /// True while the more-games panel is open.
    bool canvasActive = false;
    /// Opens the panel; hidden while the panel is open.
    engine::Ref<engine::GameObject> moreGamesButton;

    /// The live instance, or null.
    static ServerIconAD* Instance();

    void awake() override;
    void start() override;

    void MoreGamesClicked();
    void CancelMoreGames();
    void ShowAdsPanel();
    void HideAdsPanel();
    /// Scene 1 from the main menu (scene 0), scene 0 from anywhere else.
    void SwitchScene();
    /// Shows the icon of record `index` on this object's sprite, with a box collider to tap.
    void ShowAdIcon(int index);

  private:
    engine::Routine fetchList(std::string url);
    void raiseWaitTime();
    void takeBody(const std::string& body);
    void takeList(std::vector<IconAd> ads);
    void downloadIcon(size_t index);
    void showPlacements();
    void takeOver(ServerIconAD& copy);
    void retargetButtons(engine::GameObject& from);

    std::vector<std::shared_ptr<engine::ImageRequest>> downloads_;
    bool duplicate_ = false;
};

}  // namespace firebell
