#pragma once
// One promoted app as the promotion server lists it, plus the icon downloaded for it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/media/texture.h"
#include "engine/net/image.h"
#include "engine/net/record.h"
#include "engine/ui/sprite.h"

namespace firebell {

/// The game's own key for the store's web address ("https://host"); the page path is ours.
inline constexpr std::string_view kStoreHostSetting = "crossPromotion.storeHost";

struct IconAd {
    /// Server-side identifier; carried, not used.
    int id = 0;
    /// Package identifier of the promoted app: drops the game's own entry, builds the store link.
    std::string bundle_id;
    /// Carried, not used.
    std::string image_url;
    /// Entries with false are dropped after parsing.
    bool active = false;
    /// Absolute address of the icon image.
    std::string image_link;
    /// Carried, not used.
    std::string hit_link;

    /// The downloaded picture; null until it arrives.
    std::shared_ptr<engine::Texture> myTexture;
    /// The whole of myTexture, pivot at the centre, 100 pixels per unit; null until it arrives.
    std::shared_ptr<engine::Sprite> spriteRunTime;
    /// Set once spriteRunTime exists.
    bool ready = false;

    static void fields(engine::RecordFields<IconAd>& f);

    /// Parses one flat JSON object of the list.
    static engine::Result<IconAd> CreateIconFromJSON(std::string_view jsonString);
    /// Hands the store page of bundle_id to the system; a store-host setting that is no web
    /// address opens nothing and logs one line.
    void CallIcon(engine::Runtime& runtime) const;
    /// Makes myTexture and spriteRunTime from decoded pixels and sets ready.
    void takeImage(const engine::DecodedImage& image);
};

/// The store's product page of `bundleId` under `storeHost`: path "/store/apps/details", the id
/// as the query's "id", percent-encoded so that a listed id can never add query keys of its own.
std::string storeProductPage(std::string_view storeHost, std::string_view bundleId);

}  // namespace firebell
