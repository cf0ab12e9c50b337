// What a player sees, from screenshots of `firebell play` in a real window (under Xvfb in CI):
// the game's scenarios drive it and the pictures are read back pixel by pixel.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    /// The pixel at x, y counted from the bottom left, as screen points are.
    const uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    }
    /// Pixels in [x0, x1) x [y0, y1) (from the bottom left) for which `test` holds.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

struct Outcome {
    int code = -1;
    std::string output;
};

class Screens : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("firebell-screens-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    /// Runs `firebell ARGS` (after the shell text `before`) with this test's data folder.
    Outcome firebell(const std::string& args, const std::string& before = {}) {
        const fs::path out = dir / "output.txt";
        const std::string command = before + std::string(FIREBELL_EXE) + " " + args + " --data " +
                                    (dir / "data").string() + " >" + out.string() + " 2>&1";
        Outcome run;
        const int status = std::system(command.c_str());
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        run.output = text.str();
        return run;
    }

    Picture picture(const std::string& name, int width = kWidth, int height = kHeight) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto decoded = engine::decodeImage(bytes.str());
        EXPECT_TRUE(decoded) << name << ": " << (decoded ? "" : decoded.error());
        if (!decoded) return {};
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        return {decoded->width, decoded->height, std::move(decoded->rgba)};
    }

    std::string shot(double t, const char* name) {
        return " --screenshot " + std::to_string(t) + ":" + (dir / name).string();
    }
};

std::string scenario(const char* name) {
    return std::string(FIREBELL_TESTS) + "/" + name;
}

// The menu camera's clear colour, (0.19, 0.3, 0.47) in bytes.
bool isBackground(const uint8_t* p) {
    return std::abs(p[0] - 48) <= 2 && std::abs(p[1] - 77) <= 2 && std::abs(p[2] - 120) <= 2;
}

TEST_F(Screens, ThePrivacyButtonIsWhereItsRectSaysAndAFingerAtItsCentreAccepts) {
    const Outcome run = firebell("play 0 --script " + scenario("menu_accept.scenario") +
                                 shot(0.5, "notice.png") + shot(0.95, "accepted.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("5 of 5 expectations held"));

    const Picture notice = picture("notice.png");
    ASSERT_FALSE(notice.rgba.empty());
    // The button: 129.6 x 57.6 pixels centred on (640, 252); white inside its outline, away
    // from its name and its rounded corners.
    auto white = [](const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    EXPECT_EQ(notice.count(585, 227, 695, 233, white), 110 * 6);
    EXPECT_EQ(notice.count(585, 271, 695, 277, white), 110 * 6);
    // Its outline is on the rect's edges: just outside is the panel, not the button.
    EXPECT_FALSE(white(notice.at(640, 223 - 3)));
    EXPECT_FALSE(white(notice.at(640, 281 + 3)));
    EXPECT_FALSE(white(notice.at(575 - 3, 252)));
    EXPECT_FALSE(white(notice.at(705 + 3, 252)));

    // The panel (12 x 7 units in its colour) is up, then gone once accepted.
    auto panel = [](const uint8_t* p) {
        return std::abs(p[0] - 41) <= 1 && std::abs(p[1] - 51) <= 1 && std::abs(p[2] - 71) <= 1;
    };
    EXPECT_GT(notice.count(0, 0, kWidth, kHeight, panel), 864 * 504 * 8 / 10);
    const Picture accepted = picture("accepted.png");
    ASSERT_FALSE(accepted.rgba.empty());
    EXPECT_EQ(accepted.count(0, 0, kWidth, kHeight, panel), 0);
}

TEST_F(Screens, AResizedWindowLaysTheScreenOutAgainAtItsNewSize) {
    const Outcome run = firebell("play 0 --seconds 0.6 --resize 0.2:960x540" +
                                 shot(0.1, "before.png") + shot(0.5, "after.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("the window is now 960x540"));
    ASSERT_FALSE(picture("before.png").rgba.empty());
    const Picture after = picture("after.png", 960, 540);
    ASSERT_FALSE(after.rgba.empty());
    // The privacy button's rect at three quarters of the size: 97.2 x 43.2 pixels centred on
    // (480, 189); white inside its outline, the panel just outside it.
    auto white = [](const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; };
    EXPECT_EQ(after.count(440, 170, 520, 175, white), 80 * 5);
    EXPECT_EQ(after.count(440, 203, 520, 208, white), 80 * 5);
    EXPECT_FALSE(white(after.at(480, 167 - 3)));
    EXPECT_FALSE(white(after.at(480, 211 + 3)));
    EXPECT_FALSE(white(after.at(431 - 3, 189)));
    EXPECT_FALSE(white(after.at(529 + 3, 189)));
}

TEST_F(Screens, LevelTwoShowsTheClockAndTheFiresThenTheGameOverPanelCoversTheScreen) {
    const Outcome run =
        firebell("play 3 --set levelCondiotions=2 --script " + scenario("level2_screens.scenario") +
                 shot(7, "playing.png") + shot(295.5, "over.png"));
    ASSERT_EQ(run.code, 0) << run.output;

    const Picture playing = picture("playing.png");
    ASSERT_FALSE(playing.rgba.empty());
    // The clock at (0, 1.9) canvas units: centred on (640, 496.8) from the bottom; its white
    // digits are drawn inside the line's box.
    auto bright = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(playing.count(600, 484, 680, 510, bright), 60);
    // Fire: orange particles somewhere in the camera's view.
    auto orange = [](const uint8_t* p) {
        return p[0] > 200 && p[1] > 70 && p[1] < 170 && p[2] < 80;
    };
    EXPECT_GT(playing.count(0, 0, kWidth, kHeight, orange), 100);

    // Game over: the panel hides the level everywhere.
    const Picture over = picture("over.png");
    ASSERT_FALSE(over.rgba.empty());
    EXPECT_EQ(over.count(0, 0, kWidth, kHeight, isBackground), 0);
    EXPECT_EQ(over.count(0, 0, kWidth, kHeight, orange), 0);
}

TEST_F(Screens, AScenarioGivesTheSameLogAndSavedValuesInRunAndInPlay) {
    const std::string args = "0 --dump --script " + scenario("menu_accept.scenario");
    const Outcome headless = firebell("run " + args);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    const Outcome windowed = firebell("play " + args);
    ASSERT_EQ(headless.code, 0) << headless.output;
    ASSERT_EQ(windowed.code, 0) << windowed.output;
    // The window's own lines (its GL context, the sound device) are on the error stream, beside
    // the game's log; everything else is the same.
    std::stringstream lines(windowed.output);
    std::string played, line;
    while (std::getline(lines, line))
        if (line.rfind("window: ", 0) != 0 && line.rfind("firebell play: ", 0) != 0)
            played += line + "\n";
    EXPECT_EQ(played, headless.output);
}

TEST_F(Screens, TheDeveloperOverlayShowsTheObjectTreeOverTheGame) {
    const Outcome run = firebell("play 0 --overlay --seconds 0.5" + shot(0.4, "overlay.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("drawing raised")));
    const Picture overlay = picture("overlay.png");
    ASSERT_FALSE(overlay.rgba.empty());
    // The "Objects" window's body, dark grey over the menu's blue, at the top left.
    auto dark = [](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
    EXPECT_GT(overlay.count(20, 450, 290, 680, dark), 230 * 270 / 2);
}

TEST_F(Screens, WatchBuildsTheSceneAgainAfterAnEditAndKeepsItWhenTheFileBreaks) {
    fs::copy(fs::path(FIREBELL_CONTENT), dir / "content", fs::copy_options::recursive);
    const fs::path menu = dir / "content/scenes/main_menu.json";
    // While the window plays in real time: the menu breaks after a second, is mended after two.
    const std::string edits = "(sleep 1.2; cp " + menu.string() + " " + (dir / "good").string() +
                              "; printf '{' > " + menu.string() + "; sleep 1.2; cp " +
                              (dir / "good").string() + " " + menu.string() + ") & ";
    const Outcome run =
        firebell("play 0 --seconds 3.6 --watch --content " + (dir / "content").string(), edits);
    ASSERT_EQ(run.code, 0) << run.output;
    const auto broken = run.output.find("keeps running as it was");
    const auto mended = run.output.find("--watch: 1MainMenu reloaded");
    EXPECT_NE(broken, std::string::npos) << run.output;
    EXPECT_NE(mended, std::string::npos) << run.output;
    EXPECT_LT(broken, mended);
}

TEST_F(Screens, TexturedBoardsAndASpriteShowTheirImageAndTheOffsetMovesIt) {
    const Outcome run = firebell(std::string("play ") + FIREBELL_CONTENT +
                                 "/scenes/showroom.json --seconds 0.3" + shot(0.2, "art.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    const Picture art = picture("art.png");
    ASSERT_FALSE(art.rgba.empty());
    auto red = [](const uint8_t* p) { return p[0] > 130 && p[1] < 60 && p[2] < 60; };
    auto yellow = [](const uint8_t* p) { return p[0] > 130 && p[1] > 120 && p[2] < 80; };
    // The boards stand above the truck, left and right of the middle; a patch inside each half
    // of each board. The second board's offset of half a width swaps its halves.
    struct Patch {
        int x;
        bool red;
    };
    for (const Patch& p :
         {Patch{440, true}, Patch{590, false}, Patch{690, false}, Patch{840, true}})
        EXPECT_EQ(art.count(p.x - 10, 420, p.x + 10, 460, p.red ? red : yellow), 20 * 40)
            << "at x " << p.x;
    // The badge at the bottom left: the same image as a sprite on the screen, unlit.
    EXPECT_EQ(art.count(125, 130, 145, 160, red), 20 * 30);
    EXPECT_EQ(art.count(200, 130, 220, 160, yellow), 20 * 30);
    // The truck model under them, in its red, lit or in shade.
    auto anyRed = [](const uint8_t* p) { return p[0] > 80 && p[0] > 3 * p[1] && p[0] > 3 * p[2]; };
    EXPECT_GT(art.count(500, 150, 800, 300, anyRed), 300 * 150 / 3);
}

TEST_F(Screens, MissingArtIsOneLineEachAndDrawsItsFallback) {
    const fs::path scene = dir / "missing_art.json";
    std::ofstream(scene) << R"({
      "assets": {"gone": {"type": "texture", "width": 8, "height": 8, "file": "textures/gone.png"},
                 "board": {"type": "material", "mainTexture": "gone"}},
      "objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
        {"name": "Board", "scale": [4, 4, 1], "components": [{"type": "MeshFilter", "mesh": "quad"},
                                          {"type": "Renderer", "materials": ["board"]}]},
        {"name": "Box", "position": [3, 0, 0], "components": [{"type": "MeshFilter", "mesh": "models/gone.gltf"},
                                          {"type": "Renderer"}]}
      ]})";
    const Outcome run = firebell("play " + scene.string() + " --seconds 0.3 --content " +
                                 FIREBELL_CONTENT + shot(0.2, "fallback.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    auto times = [&](const std::string& text) {
        int n = 0;
        for (auto at = run.output.find(text); at != std::string::npos;
             at = run.output.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(times("textures/gone.png"), 1) << run.output;
    EXPECT_EQ(times("models/gone.gltf"), 1) << run.output;
    const Picture fallback = picture("fallback.png");
    ASSERT_FALSE(fallback.rgba.empty());
    // The checker, lit: lighter and darker greys both inside the board; the model's fallback
    // cube beside it.
    auto grey = [](int lo, int hi) {
        return [lo, hi](const uint8_t* p) {
            return p[0] >= lo && p[0] <= hi && std::abs(p[0] - p[1]) < 6 &&
                   std::abs(p[0] - p[2]) < 6;
        };
    };
    const int light = fallback.count(540, 260, 740, 460, grey(130, 255));
    const int darker = fallback.count(540, 260, 740, 460, grey(60, 129));
    EXPECT_GT(light, 200 * 200 / 4);
    EXPECT_GT(darker, 200 * 200 / 4);
    EXPECT_GT(fallback.count(1000, 320, 1100, 400, grey(60, 255)), 100 * 80 * 9 / 10);
}

}  // namespace
