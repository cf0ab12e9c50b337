#pragma once
// An icon placement: it waits for the promotion list and its app's icon, polling at the live
// service's waitTime, then shows the icon and opens the app's store page when tapped. The
// placement carries an Image and a Button of its own.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class TSIconAds : public engine::Behaviour {
    FIREBELL_TYPE(TSIconAds)
  public:
    /// 0-based position in the service's fetchedAds that this placement shows.
    int indexOfAd = 0;
    /// Set once the icon is shown; taps are ignored until then.
    bool showingAd = false;

    void start() override;
    /// Tap handler: opens the store page of the app shown.
    void onclick();

  private:
    engine::Routine waitForIcon();
    void show();
};

}  // namespace firebell
