/*
 * Runs the ad state machine on real time, driven by tick(). initialize() makes the first attempt;
 * once one succeeds, load() records each request and queues a pending result, which a later tick()
 * hands to loaded(). A failed result queues the next request, so loading keeps itself going, while
 * a filled one waits until it is shown. Showing an interstitial uses up the loaded one, and
 * closing it requests the next. Unit ids and the consent key are looked up afresh for each
 * request.
 */
#include "engine/kits/ads.h"

#include "engine/kits/analytics.h"
#include "engine/store/prefs.h"

namespace engine {

namespace {
constexpr size_t kRequestRecord = 512;
}

Ads::Ads(Runtime& runtime, const Settings& settings) : runtime_(runtime), settings_(settings) {}

bool Ads::online() const {
    return runtime_.device().reachability != NetworkReachability::NotReachable;
}

std::string Ads::bannerUnit() const {
    if (sceneUnits_ && !sceneUnits_->banner.empty()) return sceneUnits_->banner;
    return settings_.get(setting::kBannerUnitId);
}

std::vector<std::string> Ads::interstitialUnits() const {
    if (sceneUnits_ && !sceneUnits_->interstitials.empty()) return sceneUnits_->interstitials;
    return settings_.list(setting::kInterstitialUnitIds);
}

void Ads::initialize() {
    // While a retry is pending, tick() owns the next attempt, so asking again neither adds an
    // attempt nor moves its time.
    if (initialized_ || retrying_) return;
    attempt();
}

void Ads::attempt() {
    ++attempts_;
    if (!online()) {
        retrying_ = true;
        nextAttempt_ = now() + kRetrySeconds;
        if (!reportedOffline_) runtime_.log().write("Ads: no network; trying again every 5 s");
        reportedOffline_ = true;
        return;
    }
    retrying_ = false;
    initialized_ = true;
    const Prefs* prefs = runtime_.service<Prefs>();
    if (prefs && prefs->hasKey(kConsentKey))
        consent_ = prefs->getInt(kConsentKey) == 1;
    else
        consent_.reset();
    loadNextInterstitial();
    load(AdKind::Banner, bannerUnit());
}

void Ads::load(AdKind kind, std::string unitId) {
    AdRequest request;
    request.kind = kind;
    request.unitId = std::move(unitId);
    request.keywords = {"game"};
    const Prefs* prefs = runtime_.service<Prefs>();
    // Read at each request, so a change of consent during play alters later requests, while
    // consent_ keeps what was found at initialisation. A missing service or key counts as not
    // given.
    if (!prefs || prefs->getInt(kConsentKey) != 1) request.extras["npa"] = "1";
    request.time = now();
    // Drops the older half in one go rather than one entry per request: at 512 entries the first
    // 256 go, and the new one makes 257.
    if (requests_.size() >= kRequestRecord)
        requests_.erase(requests_.begin(), requests_.begin() + kRequestRecord / 2);
    requests_.push_back(std::move(request));

    const bool reachable = online();
    // The outcome is fixed here, when the request is made; a later change of network or of fill_
    // does not alter it. Offline at 12 s, the failure arrives at 17 s, which also paces the
    // request that follows it.
    pending_.push_back({kind, now() + (reachable ? 0 : kRetrySeconds), runtime_.time().frameCount,
                        reachable && fill_});
}

void Ads::loadNextInterstitial() {
    const auto units = interstitialUnits();
    if (units.empty()) {
        runtime_.log().write("Ads: no interstitial unit ids are set");
        return;
    }
    interstitialLoaded_ = false;
    // The index is wrapped again on reading because the unit list can change between loads: a
    // stored 2 with only two units left picks unit 0 and then stores 1.
    load(AdKind::Interstitial, units[nextInterstitial_ % units.size()]);
    nextInterstitial_ = (nextInterstitial_ + 1) % units.size();
}

void Ads::loaded(const PendingLoad& result) {
    if (result.kind == AdKind::Banner) {
        bannerLoaded_ = result.filled;
        if (!result.filled) load(AdKind::Banner, bannerUnit());
        return;
    }
    interstitialLoaded_ = result.filled;
    if (!result.filled) loadNextInterstitial();
}

bool Ads::claim(Behaviour& sceneObject) {
    // The same object may claim again, and an owner that is gone or being destroyed gives way to
    // the new one.
    if (Behaviour* owner = owner_.get(); owner && owner != &sceneObject && !owner->destroying())
        return false;
    owner_ = &sceneObject;
    return true;
}

void Ads::showBanner() {
    if (initialized_) bannerWanted_ = true;
}

void Ads::hideBanner() {
    if (initialized_) bannerWanted_ = false;
}

void Ads::showInterstitial() {
    ++requested_;
    if (!initialized_) return;
    // A request made while an interstitial is already on screen counts as a miss too.
    if (!interstitialLoaded_ || interstitialShowing_) {
        if (auto* analytics = runtime_.service<Analytics>())
            analytics->event("ad_interstitial_missed");
        return;
    }
    interstitialLoaded_ = false;
    interstitialShowing_ = true;
    ++shown_;
    const double seconds = settings_.number(setting::kInterstitialSeconds, 5);
    // A setting of 0 or less stores -1, which tick() takes as no timed close, so the interstitial
    // stays until closeInterstitial() is called.
    closeAt_ = seconds > 0 ? now() + seconds : -1;
}

void Ads::closeInterstitial() {
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    closeAt_ = -1;
    loadNextInterstitial();
}

void Ads::tick() {
    // Tolerance for rounding in the summed times, so a deadline is not put off by a frame over a
    // tiny difference.
    constexpr double eps = 1e-9;
    if (retrying_ && now() + eps >= nextAttempt_) attempt();
    if (interstitialShowing_ && closeAt_ >= 0 && now() + eps >= closeAt_) closeInterstitial();
    // Results are taken off the list first: handling one may queue the next request.
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](const PendingLoad& p) {
        // The frame test holds back a result that is due at once, including one for a request
        // queued earlier in this same tick.
        const bool ready = p.frame < runtime_.time().frameCount && now() + eps >= p.due;
        if (ready) due.push_back(p);
        return ready;
    });
    for (const auto& result : due)
        loaded(result);
}

}  // namespace engine
