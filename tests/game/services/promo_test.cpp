/*
 * Follows a promotion from the fetched list to the opened store page: the service drops inactive
 * entries and the game itself, reveals a placement for a record that is left, loads its icon, and
 * a tap opens the store. Stage tests fill the server's folder, call enter(), then wait with
 * paceUntil(), since the list and the icons come in separate requests. Other tests cover the
 * more-games panel, a scene entered twice and scene switching. Store addresses are checked without
 * any scene.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/case_name.h"
#include "engine/ui/sprite_renderer.h"
#include "promo_stage.h"

namespace {

using promotest::Entry;
using promotest::PromoStage;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// An active entry with this id is still dropped, so a list holding nothing else counts as fetched
// but empty.
constexpr const char* kOwnId = "com.firebell.game";

// The body is raw text rather than entries, so a case can add bytes around the list. The ids in
// kept follow list order, and shown needs three values because the test reads indexes 0 to 2.
struct ListCase {
    const char* label;
    std::string body;
    std::vector<std::string> kept;
    /// Panel placements shown, in order.
    std::vector<bool> shown;
};

class PromoLists : public PromoStage, public ::testing::WithParamInterface<ListCase> {};

// Placements go by the position left after the filter. In the second case b is dropped and c moves
// from index 2 to 1, so placements 0 and 1 show and 2 stays hidden. With four records the fourth
// is kept although the panel has no placement for it.
const ListCase kLists[] = {
    {"only the game itself is active",
     promotest::listOf({{kOwnId}, {"com.example.b", false}}),
     {},
     {false, false, false}},
    {"an inactive entry between active ones",
     promotest::listOf(
         {{"com.example.a"}, {"com.example.b", false}, {"com.example.c", true, "c.png"}}),
     {"com.example.a", "com.example.c"},
     {true, true, false}},
    {"a trailing newline after the list",
     promotest::listOf({{"com.example.a"}}) + "\n",
     {"com.example.a"},
     {true, false, false}},
    {"more records than placements",
     promotest::listOf(
         {{"com.example.a"}, {"com.example.b"}, {"com.example.c"}, {"com.example.d"}}),
     {"com.example.a", "com.example.b", "com.example.c", "com.example.d"},
     {true, true, true}},
};

TEST_P(PromoLists, KeepActiveEntriesOfOtherAppsAndShowOnePlacementEach) {
    const ListCase& c = GetParam();
    writeFile("apps.json", c.body);
    enter();
    // Checked before any pacing, while the list is still out: a placement that started visible
    // would pass the later checks unnoticed.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(shown(iconPath(i))) << "placement " << i << " before the list";

    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    EXPECT_THAT(bundles(), ElementsAreArray(c.kept));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(iconPath(i)), c.shown[i]) << "placement " << i;
        // The placement becomes active with the list, but its icon needs a request of its own,
        // hence the second wait.
        if (c.shown[i]) {
            EXPECT_TRUE(paceUntil([&] { return icon(i).showingAd; })) << "placement " << i;
        }
    }
    EXPECT_EQ(shown("Canvas/Panel"), !c.kept.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PromoLists, ::testing::ValuesIn(kLists), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

// The three icon files differ in size (2, 3 and 4 pixels wide), so the width tells which one was
// loaded. Placement 1 must get c.png, width 4, since b is filtered out; an index into the
// unfiltered list would give b.
TEST_F(PromoStage, APlacementShowsTheIconOfItsRecordAfterTheFilter) {
    serveList({{"com.example.a"}, {"com.example.b", false}, {"com.example.c", true, "c.png"}});
    enter();
    ASSERT_TRUE(paceUntil([&] { return icon(1).showingAd; }));
    const auto& sprite = image(iconPath(1)).sprite;
    ASSERT_TRUE(sprite);
    // The image shares the record's sprite object rather than holding one of its own.
    EXPECT_EQ(sprite, service().fetchedAds[1].spriteRunTime);
    EXPECT_EQ(sprite->rect.width, 4) << "c.png, the second record left";
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_TRUE(image(iconPath(1)).enabled());

    // The tap must use the same filtered record as the picture, or the player would land on
    // another app's page.
    EXPECT_TRUE(button(iconPath(1)).press());
    EXPECT_THAT(opened(), ElementsAre("https://store.test/store/apps/details?id=com.example.c"));
}

TEST_F(PromoStage, APlacementBeyondTheListStaysBlank) {
    serveList({{"com.example.a"}});
    enter();
    // Once the first icon shows, the list has surely been handled, so the blank placement with
    // index 5 is not just early.
    ASSERT_TRUE(paceUntil([&] { return icon(0).showingAd; }));
    pace(3);
    EXPECT_FALSE(icon("Canvas/extra").showingAd);
    EXPECT_FALSE(image("Canvas/extra").enabled());
    EXPECT_FALSE(button("Canvas/extra").press());
}

TEST_F(PromoStage, ATapBeforeTheIconShowsOpensNothing) {
    serveList({{"com.example.a"}});
    // Holds back the icon alone. The list still arrives, which leaves a placement that is visible
    // but has nothing to open.
    server.setFault("/icons/a.png", promo::Fault::Slow);
    enter();
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    pace(2);
    ASSERT_TRUE(shown(iconPath(0)));
    EXPECT_FALSE(button(iconPath(0)).press()) << "the button waits for the icon";
    // Calls the component directly, past the disabled button, to check that it refuses by itself.
    icon(0).onclick();
    EXPECT_TRUE(opened().empty());

    server.release();
    ASSERT_TRUE(paceUntil([&] { return icon(0).showingAd; }));
    EXPECT_TRUE(button(iconPath(0)).press());
    EXPECT_THAT(opened(), ElementsAre("https://store.test/store/apps/details?id=com.example.a"));
}

TEST_F(PromoStage, TheMoreGamesPanelHidesTheBannerWhileOpen) {
    serveList({{"com.example.a"}});
    // The consent value is saved before the scene and the ads start, and the banner is then
    // awaited, so that its later disappearance can be put down to the panel.
    stage.save(engine::Ads::kConsentKey, 1);
    enter();
    ads().initialize();
    ads().showBanner();
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched && ads().bannerVisible(); }));
    // The panel opened when the list arrived with a record in it. It is closed by hand here so
    // that the button press is what opens it again.
    stage.path("Canvas/Panel")->setActive(false);

    EXPECT_TRUE(button("Canvas/More").press());
    EXPECT_TRUE(shown("Canvas/Panel"));
    EXPECT_TRUE(service().canvasActive);
    EXPECT_FALSE(shown("Canvas/More"));
    EXPECT_FALSE(ads().bannerVisible());

    // Closing undoes all four effects of opening: panel, canvasActive, button and banner.
    service().CancelMoreGames();
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(service().canvasActive);
    EXPECT_TRUE(shown("Canvas/More"));
    EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(PromoStage, TheMoreGamesButtonKeepsThePanelShutWhenNoAppIsListed) {
    serveList({{kOwnId}});
    enter();
    // The fetch has finished with no records, so an empty list keeps the panel shut here, not a
    // missing one.
    ASSERT_TRUE(paceUntil([&] { return service().adsFetched; }));
    // Both ways in are tried, the direct call and the button, because either could open an empty
    // panel.
    service().ShowAdsPanel();
    EXPECT_TRUE(button("Canvas/More").press());
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(service().canvasActive);
    EXPECT_TRUE(shown("Canvas/More"));
}

TEST_F(PromoStage, ASceneEnteredAgainIsServedByTheLiveServiceWithoutAnotherFetch) {
    serveList({{"com.example.a"}, {"com.example.b", true, "b.png"}});
    enter();
    ASSERT_TRUE(paceUntil([&] { return icon(1).showingAd; }));
    // Kept to compare identity later: the second load brings its own ServerIconAD, and this first
    // one must survive it.
    firebell::ServerIconAD* live = &service();

    ASSERT_TRUE(stage.load(scene()));
    // The extra frame gives the duplicate service time to go before the objects are counted.
    stage.frames(2);
    EXPECT_EQ(stage.runtime().findObjectsOfType<firebell::ServerIconAD>().size(), 1u);
    EXPECT_EQ(firebell::ServerIconAD::Instance(), live);
    // The new scene's placements and panel belong to the live service now.
    EXPECT_TRUE(shown(iconPath(0)));
    EXPECT_TRUE(shown(iconPath(1)));
    // icon(1) now finds the new scene's component, so this waits for the kept record to reach a
    // placement that did not exist when it was fetched.
    ASSERT_TRUE(paceUntil([&] { return icon(1).showingAd; }));
    stage.path("Canvas/Panel")->setActive(false);
    EXPECT_TRUE(button("Canvas/More").press()) << "the button names the copy, which is gone";
    EXPECT_TRUE(shown("Canvas/Panel"));
    EXPECT_FALSE(shown("Canvas/More"));
    // One hit over both loads shows that the records already held were used again.
    EXPECT_EQ(server.hits("/apps.json"), 1);
}

TEST_F(PromoStage, ShowAdIconPutsAReadyIconOnTheServiceObjectWithOneCollider) {
    serveList({{"com.example.a"}});
    enter();
    ASSERT_TRUE(paceUntil([&] { return icon(0).showingAd; }));
    service().ShowAdIcon(3);  // no such record
    EXPECT_EQ(stage.path("Promo")->getComponent<engine::SpriteRenderer>(), nullptr);

    // Called twice on purpose: the second call must reuse the renderer and collider that the first
    // one added.
    service().ShowAdIcon(0);
    service().ShowAdIcon(0);
    stage.frames(1);
    auto* renderer = stage.path("Promo")->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, service().fetchedAds[0].spriteRunTime);
    const auto colliders = stage.path("Promo")->getComponents<engine::BoxCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_FLOAT_EQ(colliders[0]->size().x, 0.02f) << "2 pixels at 100 pixels per unit";
}

// The service's button operation that swaps the two first scenes of the build: the menu for the
// next one, and back to the menu from anywhere else.
TEST(PromoSwitchScene, GoesFromTheFirstSceneToTheSecondAndBackFromAnyOther) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("firebell-switch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The byName scene has no index, which sets up the last switch below.
    std::ofstream(folder / "build.json")
        << R"({"scenes": [{"index": 0, "name": "menu", "file": "menu.json"},
        {"index": 1, "name": "levels", "file": "empty.json"}, {"name": "byName", "file": "empty.json"}]})";
    std::ofstream(folder / "menu.json")
        << R"({"objects": [{"name": "Promo", "components": [{"type": "ServerIconAD"}]}]})";
    std::ofstream(folder / "empty.json") << R"({"objects": []})";

    firebell::testing::GameStage stage;
    // Offline, so the service waits rather than asking for a list nobody serves.
    stage.runtime().device().reachability = engine::NetworkReachability::NotReachable;
    auto& scenes = engine::installSceneManager(stage.runtime(), stage.registry(), folder);
    ASSERT_TRUE(scenes.loadNow("menu").ok());
    stage.frames(1);
    firebell::ServerIconAD* service = firebell::ServerIconAD::Instance();
    ASSERT_NE(service, nullptr);
    // The build index is read two frames after the call, which gives the requested load time to
    // take effect.
    const auto switchTo = [&] {
        service->SwitchScene();
        stage.frames(2);
        return scenes.activeScene().buildIndex();
    };
    EXPECT_EQ(switchTo(), 1) << "the menu leads on";
    EXPECT_EQ(firebell::ServerIconAD::Instance(), service) << "kept across the load";
    EXPECT_EQ(switchTo(), 0) << "back to the menu";
    ASSERT_TRUE(scenes.loadNow("byName").ok());
    // The menu has been loaded again by now, with another ServerIconAD in it, and the pointer
    // taken at the start is still the one in use.
    EXPECT_EQ(switchTo(), 0) << "a scene without an index leads back to the menu too";
    std::filesystem::remove_all(folder);
}

struct StoreCase {
    const char* label;
    std::string host;
    std::string bundle;
    std::string page;
};

class StorePages : public ::testing::TestWithParam<StoreCase> {};

// The second case must not double the slash between host and path. In the third, & = space and #
// become %26 %3D %20 %23, so the id stays one query value instead of adding a key or starting a
// fragment.
const StoreCase kStorePages[] = {
    {"plain id", "https://store.test", "com.example.a",
     "https://store.test/store/apps/details?id=com.example.a"},
    {"host with a slash", "https://store.test/", "com.example.a",
     "https://store.test/store/apps/details?id=com.example.a"},
    {"id that would add query keys", "https://store.test", "a&b=1 #x",
     "https://store.test/store/apps/details?id=a%26b%3D1%20%23x"},
};

TEST_P(StorePages, NameTheAppInTheQuery) {
    EXPECT_EQ(firebell::storeProductPage(GetParam().host, GetParam().bundle), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Table, StorePages, ::testing::ValuesIn(kStorePages), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

TEST(StorePage, AStoreHostThatIsNoWebAddressOpensNothing) {
    firebell::testing::GameStage stage;
    auto& settings = *stage.runtime().service<engine::Settings>();
    // Set before CallIcon, which takes the runtime and finds the host through its settings. The
    // record needs no list or icon for this, just a bundle id.
    settings.override(std::string(firebell::kStoreHostSetting), "javascript:alert(1)");
    firebell::IconAd ad;
    ad.bundle_id = "com.example.a";
    ad.CallIcon(stage.runtime());
    EXPECT_TRUE(stage.runtime().device().openedUrls.empty());
    EXPECT_THAT(stage.log(), Contains(HasSubstr("is not an https address")));
}

}  // namespace
