#pragma once
// The ad object of the first scene: it carries the scene's ad configuration, stays alive across
// scene loads, and gives buttons and delayed calls the ad operations by name. The state itself
// lives in the Ads service, so every scene reaches the same ads whether or not it has the object.
// A second copy (the first scene entered again) removes itself.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class Ads;

class AdManager : public Behaviour {
    FIREBELL_TYPE(AdManager)
  public:
    /// Unit ids; empty ones fall back to the settings.
    std::string bannerUnitId;
    std::vector<std::string> interstitialUnitIds;

    /// True once the ad network has finished initialising.
    bool initialized() const;
    void initializeAds();
    void showBanner();
    void hideBanner();
    void showInterstitial();

    void awake() override;
    void start() override;

  private:
    Ads* ads() const;
    bool duplicate_ = false;
};

}  // namespace engine
