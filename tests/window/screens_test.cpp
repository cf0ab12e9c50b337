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

    Picture picture(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto decoded = engine::decodeImage(bytes.str());
        EXPECT_TRUE(decoded) << name << ": " << (decoded ? "" : decoded.error());
        if (!decoded) return {};
        EXPECT_EQ(decoded->width, kWidth);
        EXPECT_EQ(decoded->height, kHeight);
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

}  // namespace
