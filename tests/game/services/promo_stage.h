#pragma once
// A game stage beside a loopback promotion server whose folder the test fills: a list and the
// icons it names. The scene holds the service, a more-games button and a panel of three
// placements showing records 0, 1 and 2.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/kits/ads.h"
#include "engine/kits/settings.h"
#include "engine/net/http.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/server_icon_ad.h"
#include "game/services/ts_icon_ads.h"
#include "promo_server.h"
#include "tests/engine/net/image_bytes.h"
#include "tests/game/support/game_stage.h"

#include <unistd.h>

namespace promotest {

/// One list entry: its id, whether it is active, and the icon file it names under /icons/.
struct Entry {
    std::string bundle;
    bool active = true;
    std::string icon = "a.png";
};

/// The list body the server sends for `entries`, in the server's own layout.
inline std::string listOf(const std::vector<Entry>& entries) {
    std::string body = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (i) body += ",";
        body += "{\"id\":" + std::to_string(i + 1) + ",\"bundle_id\":\"" + e.bundle +
                "\",\"image_url\":\"\",\"active\":" + (e.active ? "true" : "false") +
                ",\"image_link\":\"{base}/icons/" + e.icon + "\",\"hit_link\":\"\"}";
    }
    return body + "]";
}

class PromoStage : public ::testing::Test {
  protected:
    PromoStage() {
        std::filesystem::create_directories(folder / "icons");
        writeIcon("a.png", 2, 2);
        writeIcon("b.png", 3, 3);
        writeIcon("c.png", 4, 4);
    }
    ~PromoStage() override { std::filesystem::remove_all(folder); }

    static std::filesystem::path freshFolder() {
        static int made = 0;
        return std::filesystem::temp_directory_path() /
               ("firebell-promo-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    void writeIcon(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
        writeFile("icons/" + name, nettest::encodePng(width, height, rgba));
    }
    void serveList(const std::vector<Entry>& entries) { writeFile("apps.json", listOf(entries)); }

    /// Loads the scene and runs its first frame.
    void enter() {
        settings().override(std::string(firebell::kStoreHostSetting), "https://store.test");
        ASSERT_TRUE(stage.load(scene()));
        stage.frames(1);
    }
    std::string scene() const {
        return R"({ "objects": [
          { "name": "Promo", "components": [ { "type": "ServerIconAD",
              "fetchURL": ")" +
               server.url("/apps.json") + R"(",
              "AdsPanel": "Canvas/Panel", "moreGamesButton": "Canvas/More",
              "iconsPlacements": ["Canvas/Panel/icon0", "Canvas/Panel/icon1", "Canvas/Panel/icon2"] } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "More", "components": [ { "type": "Image" },
                { "type": "Button", "target": "/Promo", "operation": "MoreGamesClicked" } ] },
            { "name": "Panel", "components": [ { "type": "Image" } ], "children": [
              )" +
               placement(0) + "," + placement(1) + "," + placement(2) + R"(
            ] },
            { "name": "extra", "components": [ { "type": "Image" }, { "type": "Button" },
                { "type": "TSIconAds", "indexOfAd": 5 } ] }
          ] }
        ] })";
    }
    static std::string placement(int index) {
        return R"({ "name": "icon)" + std::to_string(index) +
               R"(", "components": [ { "type": "Image" }, { "type": "Button" },
                   { "type": "TSIconAds", "indexOfAd": )" +
               std::to_string(index) + " } ] }";
    }

    /// Runs frames of 1/60 s, giving the loopback server a moment between them while a request
    /// is out, so that an answer lands within a few frames rather than whenever it happens to.
    void pace(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            stage.frames(1);
            if (http().pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Paces until `done` holds or 60 s of game time pass; whether it held.
    template <class Fn>
    bool paceUntil(Fn done) {
        for (int i = 0; i < 60 * 60 && !done(); ++i)
            pace(1.0 / 60);
        return done();
    }

    firebell::ServerIconAD& service() {
        return *stage.path("Promo")->getComponent<firebell::ServerIconAD>();
    }
    /// Placement `i` of the panel.
    static std::string iconPath(int i) { return "Canvas/Panel/icon" + std::to_string(i); }
    firebell::TSIconAds& icon(const std::string& path) {
        return *stage.path(path)->getComponent<firebell::TSIconAds>();
    }
    firebell::TSIconAds& icon(int i) { return icon(iconPath(i)); }
    engine::Image& image(const std::string& path) {
        return *stage.path(path)->getComponent<engine::Image>();
    }
    engine::Button& button(const std::string& path) {
        return *stage.path(path)->getComponent<engine::Button>();
    }
    bool shown(const std::string& path) { return stage.path(path)->activeInHierarchy(); }
    std::vector<std::string> bundles() {
        std::vector<std::string> out;
        for (const auto& ad : service().fetchedAds)
            out.push_back(ad.bundle_id);
        return out;
    }
    const std::vector<std::string>& opened() { return stage.runtime().device().openedUrls; }
    engine::Settings& settings() { return *stage.runtime().service<engine::Settings>(); }
    engine::Ads& ads() { return *stage.runtime().service<engine::Ads>(); }
    engine::Http& http() { return *stage.runtime().service<engine::Http>(); }

    // Declared first so it outlives the client's open connections.
    std::filesystem::path folder = freshFolder();
    promo::PromoServer server{{.folder = folder, .slowMs = 10000, .oversizedBytes = 1u << 20}};
    firebell::testing::GameStage stage;
};

}  // namespace promotest
