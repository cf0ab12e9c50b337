#pragma once
// The ad service: a top banner and full-screen interstitials. There is no ad network behind it:
// a stand-in fills every request while the device has network (tests can switch filling off),
// and every request it builds is recorded so tests and the state dump can read what would have
// gone out.
//
// Lifecycle: initialize() is idempotent. Without network an attempt fails and the service tries
// again by itself every 5 s of real time (ads must come up even while the game is frozen at time
// scale 0). Once initialised it loads the first interstitial and the banner. Interstitials are
// loaded one at a time from the configured unit ids in turn, wrapping round; after one closes or
// fails to load, the next is requested at once. Load results arrive in a later frame, as a real
// network's would; without network a failure takes the 5 s of a timed-out request.
//
// Consent comes from saved progress: when "ConsentSet" exists, consent is passed to the ad
// networks at initialisation (given for 1, refused otherwise). Every request carries the keyword
// "game", and asks for non-personalised ads (extra "npa" = "1") unless "ConsentSet" is 1.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/kits/settings.h"

namespace engine {

enum class AdKind { Banner, Interstitial };

/// One request as it would go to the ad network.
struct AdRequest {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    /// Real seconds since start when it was built.
    double time = 0;
};

/// Unit ids from a scene's ad object; empty entries fall back to the settings.
struct AdUnits {
    std::string banner;
    std::vector<std::string> interstitials;
};

class Ads : public Service {
  public:
    /// Real seconds between initialisation attempts without network (and a dead request's
    /// time-out).
    static constexpr double kRetrySeconds = 5;
    /// Saved-progress key of the player's consent to advertising (1 = given).
    static constexpr std::string_view kConsentKey = "ConsentSet";

    Ads(Runtime& runtime, const Settings& settings);

    void initialize();
    bool initialized() const { return initialized_; }
    /// Initialisation asked for and waiting for network.
    bool retrying() const { return retrying_; }
    int initializationAttempts() const { return attempts_; }
    /// The consent handed to the ad networks: none when "ConsentSet" did not exist.
    std::optional<bool> mediationConsent() const { return consent_; }

    /// Nothing before initialisation.
    void showBanner();
    void hideBanner();
    /// The banner is on screen (asked for and loaded).
    bool bannerVisible() const { return bannerWanted_ && bannerLoaded_; }

    /// Before initialisation nothing; afterwards shows the loaded interstitial, or reports the
    /// miss to analytics when none is loaded. Returns at once either way.
    void showInterstitial();
    /// The player closed the interstitial (the front end calls this; headless it closes itself
    /// after the "ads.interstitialSeconds" setting).
    void closeInterstitial();
    bool interstitialLoaded() const { return interstitialLoaded_; }
    bool interstitialShowing() const { return interstitialShowing_; }
    int interstitialsShown() const { return shown_; }
    /// Times the game asked for an interstitial, shown or not, before initialisation included.
    int interstitialRequests() const { return requested_; }

    /// Whether the stand-in network fills requests while there is network; default true.
    void setFill(bool fill) { fill_ = fill; }
    /// Unit ids from the scene; they win over the settings where not empty.
    void setUnits(AdUnits units) { sceneUnits_ = std::move(units); }
    /// The scene's ad object takes the service; false when another live one already has.
    bool claim(Behaviour& sceneObject);
    /// Every request built, oldest first (the oldest are dropped past a few hundred).
    const std::vector<AdRequest>& requests() const { return requests_; }

    /// Runs retries, load results and the headless close; the kits call it every frame.
    void tick();

  private:
    struct PendingLoad {
        AdKind kind;
        double due;      // real time the result arrives
        uint64_t frame;  // frame of the request: results come in a later frame
        bool filled;
    };

    double now() const { return runtime_.time().realtimeSinceStartup; }
    bool online() const;
    std::string bannerUnit() const;
    std::vector<std::string> interstitialUnits() const;
    void attempt();
    void load(AdKind kind, std::string unitId);
    void loadNextInterstitial();
    void loaded(const PendingLoad& result);

    Runtime& runtime_;
    const Settings& settings_;
    std::optional<AdUnits> sceneUnits_;
    Ref<Behaviour> owner_;
    bool initialized_ = false;
    bool retrying_ = false;
    bool reportedOffline_ = false;
    int attempts_ = 0;
    double nextAttempt_ = 0;
    std::optional<bool> consent_;
    bool fill_ = true;

    bool bannerWanted_ = false;
    bool bannerLoaded_ = false;
    bool interstitialLoaded_ = false;
    bool interstitialShowing_ = false;
    double closeAt_ = -1;
    size_t nextInterstitial_ = 0;
    int shown_ = 0;
    int requested_ = 0;

    std::vector<PendingLoad> pending_;
    std::vector<AdRequest> requests_;
};

}  // namespace engine
