#include "game/services/icon_ad.h"

#include "engine/kits/settings.h"
#include "game/services/services.h"

namespace firebell {

void IconAd::fields(engine::RecordFields<IconAd>& f) {
    f.add("id", &IconAd::id);
    f.add("bundle_id", &IconAd::bundle_id);
    f.add("image_url", &IconAd::image_url);
    f.add("active", &IconAd::active);
    f.add("image_link", &IconAd::image_link);
    f.add("hit_link", &IconAd::hit_link);
}

engine::Result<IconAd> IconAd::CreateIconFromJSON(std::string_view jsonString) {
    return engine::readRecord<IconAd>(jsonString);
}

void IconAd::CallIcon(engine::Runtime& runtime) const {
    const auto* settings = runtime.service<engine::Settings>();
    const std::string host = settings ? settings->get(kStoreHostSetting) : "";
    // The host stays out of the log, as every setting value does.
    if (!isWebPage(host)) {
        runtime.log().write("IconAd: the setting " + std::string(kStoreHostSetting) +
                            " is not an https address; the store page is not opened");
        return;
    }
    const std::string page = storeProductPage(host, bundle_id);
    runtime.device().openUrl(page);
    // The page is ours to name (the host is not): a scenario reads which app was opened.
    runtime.log().write("IconAd: store page of " + bundle_id + " opened");
}

void IconAd::takeImage(const engine::DecodedImage& image) {
    auto texture = std::make_shared<engine::Texture>(bundle_id, image.width, image.height);
    if (!texture->setPixels(image.rgba)) return;
    texture->apply();
    myTexture = texture;
    spriteRunTime = engine::Sprite::create(
        texture, {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
        {0.5f, 0.5f}, 100);
    ready = true;
}

std::string storeProductPage(std::string_view storeHost, std::string_view bundleId) {
    while (!storeHost.empty() && storeHost.back() == '/')
        storeHost.remove_suffix(1);
    std::string page(storeHost);
    page += "/store/apps/details?id=";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bundleId) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || u == '.' || u == '_' || u == '-' || u == '~';
        if (plain) {
            page += c;
        } else {
            page += '%';
            page += kHex[u >> 4];
            page += kHex[u & 0xF];
        }
    }
    return page;
}

}  // namespace firebell
