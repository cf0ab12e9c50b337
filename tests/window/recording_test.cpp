// A recorded play is a scenario: the privacy button pressed by a recorded finger, replayed by
// `firebell run`, accepts the notice as the player did.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/play_recording.h"
#include "tests/window/scratch_path.h"

namespace {

namespace fs = std::filesystem;
using Kind = engine::window::InputEvent::Kind;

TEST(PlayRecording, AFingerOnTheAcceptButtonReplaysAsTheSamePress) {
    const fs::path dir = firebell_test::scratchPath("recording-test");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path script = dir / "played.scenario";
    {
        app::RunOptions run;
        run.scene = "0";
        app::PlayRecording recording(script, run);
        ASSERT_TRUE(recording.ok());
        // Frame 36 starts at 0.6 s: a time printed that would read back a hair late would slip
        // the press into the next frame.
        recording.add({Kind::Pointer, {}, 0, {640, 252}}, 36 / 60.0);
        recording.add({Kind::KeyDown, "Mouse0", 0, {}}, 36 / 60.0);
        recording.add({Kind::TouchBegin, {}, 0, {640, 252}}, 36 / 60.0);
        recording.add({Kind::TouchMove, {}, 0, {641.5f, 252}}, 37 / 60.0);
        recording.add({Kind::KeyUp, "Mouse0", 0, {}}, 40 / 60.0);
        recording.add({Kind::TouchEnd, {}, 0, {641.5f, 252}}, 40 / 60.0);
        recording.finish(60 / 60.0);
    }
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("Replay: firebell run 0 --campaign campus"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("at 0.600000 touch begin 0 (640, 252)"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("at 0.666666 touch end 0"));

    const fs::path out = dir / "out.txt";
    const std::string command = std::string(FIREBELL_EXE) + " run 0 --dump --script " +
                                script.string() + " --data " + (dir / "data").string() + " >" +
                                out.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream result(out);
    std::stringstream dump;
    dump << result.rdbuf();
    EXPECT_THAT(dump.str(), ::testing::HasSubstr("\"ConsentSet\": 1"));
    fs::remove_all(dir);
}

}  // namespace
