/*
 * Tests that integer preferences kept in prefs.json survive restarts, bad files and failed writes.
 * Setting a value changes memory at once; the end of a frame hands the changes to a writer, and a
 * wait, a new scene, shutdown or destruction makes sure they are on disk. So many tests run a
 * frame, settle, and then read the folder with a second store through reload. Skipping settle
 * there would let the check race the write.
 */
#include "engine/store/file_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/store/store.h"
#include "temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

class FilePrefsTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder / "prefs.json"; }
    std::filesystem::path setAside(int n) const {
        return folder / ("prefs.json.unreadable-" + std::to_string(n));
    }
    /// Lets the runtime's store finish the write its last frame handed over.
    static void settle(Runtime& runtime) {
        // The service is asked for as Prefs, so it is cast to reach wait; the cast throws
        // std::bad_cast if another store is installed.
        dynamic_cast<FilePrefs&>(*runtime.service<Prefs>()).wait();
    }
    /// What a fresh start on the folder would read.
    PrefsValues reload() {
        Log log;
        FilePrefs prefs(log, folder.path());
        // front is evaluated only when the check fails, and then there is a line to show.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        return prefs.all();
    }

    testing::TempFolder folder;
};

TEST_F(FilePrefsTest, ValuesSurviveANewStoreOnTheSameFolder) {
    {
        Runtime runtime;
        Prefs& prefs = installFilePrefs(runtime, folder.path());
        prefs.setInt("Level", 4);
        prefs.setInt("lowest", INT32_MIN);
        prefs.setInt("highest", INT32_MAX);
        prefs.setInt("dropped", 1);
        // Hands dropped to the writer first, so the delete has to undo a value already handed
        // over.
        runtime.frame(1.0 / 60);
        prefs.deleteKey("dropped");
        runtime.frame(1.0 / 60);
        EXPECT_TRUE(runtime.log().lines().empty());  // a missing file is just an empty store
    }
    // The block above has destroyed the runtime by now, so its last write is finished.
    EXPECT_EQ(reload(), (PrefsValues{{"Level", 4}, {"highest", INT32_MAX}, {"lowest", INT32_MIN}}));
}

TEST_F(FilePrefsTest, WritesAtTheEndOfAFrameThatChangedSomethingOnly) {
    Runtime runtime;
    Prefs& prefs = installFilePrefs(runtime, folder.path());
    bool writtenMidFrame = false;
    // Looks for the file in the middle of each frame; a write begun before the frame's end could
    // show up here.
    runtime.onPhase(Phase::Tweens, [&] { writtenMidFrame |= std::filesystem::exists(file()); });

    prefs.setInt("Level", 2);
    EXPECT_FALSE(std::filesystem::exists(file()));
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(writtenMidFrame);
    settle(runtime);
    EXPECT_EQ(reload(), (PrefsValues{{"Level", 2}}));

    // Frames that change nothing, or write a value already stored, leave the device alone.
    std::filesystem::remove(file());
    // With the file gone, a write that should not happen would show by bringing it back.
    runtime.frame(1.0 / 60);
    prefs.setInt("Level", 2);
    runtime.frame(1.0 / 60);
    settle(runtime);
    EXPECT_FALSE(std::filesystem::exists(file()));

    prefs.setInt("Level", 3);
    runtime.frame(1.0 / 60);
    settle(runtime);
    EXPECT_EQ(reload(), (PrefsValues{{"Level", 3}}));
}

TEST_F(FilePrefsTest, ExitWritesWhatTheLastFrameLeftUnsaved) {
    {
        Runtime runtime;
        installFilePrefs(runtime, folder.path()).setInt("Level", 5);
        runtime.shutdown();
        // Read without settle: shutdown itself has to finish the write.
        EXPECT_EQ(reload(), (PrefsValues{{"Level", 5}}));
        runtime.service<Prefs>()->setInt("Cars", 1);  // after shutdown: the destructor saves it
    }
    EXPECT_EQ(reload(), (PrefsValues{{"Cars", 1}, {"Level", 5}}));
}

// Frames only hand the values over; a new scene is where play waits for the file, so whatever
// led to the scene (a level won) is on the device before it starts.
TEST_F(FilePrefsTest, ANewSceneWaitsForTheLatestValues) {
    Runtime runtime;
    Prefs& prefs = installFilePrefs(runtime, folder.path());
    // No settle in the loop: the writer may fall behind the 50 frames, and setScene has to wait
    // until the last values are stored. The pair must come from the same frame, 50 and 2 * 50 =
    // 100.
    for (int32_t level = 1; level <= 50; ++level) {
        prefs.setInt("Level", level);
        prefs.setInt("twice", 2 * level);
        EXPECT_EQ(prefs.getInt("Level"), level);  // memory changes at once
        runtime.frame(1.0 / 60);
    }
    runtime.setScene(std::make_unique<Scene>("next", 1));
    EXPECT_EQ(reload(), (PrefsValues{{"Level", 50}, {"twice", 100}}));
    EXPECT_TRUE(runtime.log().lines().empty());
}

TEST_F(FilePrefsTest, CreatesAMissingDataFolder) {
    const auto nested = folder / "a" / "b";
    Runtime runtime;
    installFilePrefs(runtime, nested).setInt("Level", 1);
    runtime.frame(1.0 / 60);
    settle(runtime);
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.json"));
    EXPECT_TRUE(runtime.log().lines().empty());
}

struct Unreadable {
    const char* name;
    const char* bytes;
};

void PrintTo(const Unreadable& u, std::ostream* os) {
    *os << u.name;
}

// Takes the folder and helpers from FilePrefsTest and adds only the parameter, as TestWithParam
// would bring in a second Test base.
class UnreadableFile : public FilePrefsTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFile, IsSetAsideAndTheStoreStartsEmpty) {
    const std::string bytes = GetParam().bytes;
    // The file has to be there first, as the store reads it in its constructor.
    testing::writeText(file(), bytes);

    Log log;
    {
        FilePrefs prefs(log, folder.path());
        EXPECT_TRUE(prefs.all().empty());
        ASSERT_THAT(log.lines(), SizeIs(1));
        EXPECT_THAT(log.lines()[0], HasSubstr("set aside as " + setAside(1).string()));
        EXPECT_EQ(testing::readText(setAside(1)), bytes);
        EXPECT_FALSE(std::filesystem::exists(file()));
        prefs.setInt("Level", 1);
    }
    EXPECT_THAT(log.lines(), SizeIs(1));
    EXPECT_EQ(reload(), (PrefsValues{{"Level", 1}}));
    EXPECT_EQ(testing::readText(setAside(1)), bytes);
}

// One bad value makes the whole file unreadable. The limits are tried one step outside: 2147483648
// is INT32_MAX + 1 and -2147483649 is INT32_MIN - 1. The number 2.0 is refused for being written
// as a float, though its value is whole.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(Unreadable{"Truncated", R"({"Level": 3, "Ca)"}, Unreadable{"Empty", ""},
                      Unreadable{"NotAnObject", "[1, 2]"}, Unreadable{"Text", R"({"Level": "3"})"},
                      Unreadable{"Boolean", R"({"Level": true})"},
                      Unreadable{"Fraction", R"({"Level": 1.5})"},
                      Unreadable{"WholeButWrittenAsFloat", R"({"Level": 2.0})"},
                      Unreadable{"AboveInt32", R"({"Level": 2147483648})"},
                      Unreadable{"BelowInt32", R"({"Level": -2147483649})"},
                      Unreadable{"Nested", R"({"Level": {"value": 3}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a pipe would block the start for good; a folder reads as nothing at all.
TEST_F(FilePrefsTest, WhatCannotBeSavedProgressIsSetAsideUnread) {
    enum class Kind { Pipe, Folder, Huge };
    struct Case {
        Kind kind;
        std::filesystem::file_type asideType;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Kind::Pipe, std::filesystem::file_type::fifo, "not a regular file"},
        {Kind::Folder, std::filesystem::file_type::directory, "not a regular file"},
        {Kind::Huge, std::filesystem::file_type::regular, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the entry set aside gets number 1 every time.
        testing::TempFolder here;
        const auto entry = here / "prefs.json";
        if (c.kind == Kind::Pipe) {
            ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
        } else if (c.kind == Kind::Folder) {
            std::filesystem::create_directory(entry);
        } else {
            testing::writeText(entry, "{}");
            // 16 << 20 is 16777216 bytes, which is 16 MiB; one byte more is just over it.
            std::filesystem::resize_file(entry, (16u << 20) + 1);  // sparse: costs no disk
        }
        Log log;
        {
            FilePrefs prefs(log, here.path());
            EXPECT_TRUE(prefs.all().empty());
            prefs.setInt("Level", 1);
        }
        ASSERT_THAT(log.lines(), SizeIs(1)) << c.why;
        EXPECT_THAT(log.lines()[0], HasSubstr(c.why));
        const auto aside = here / "prefs.json.unreadable-1";
        // The type shows that the entry itself was moved, not read and copied.
        EXPECT_EQ(std::filesystem::status(aside).type(), c.asideType) << c.why;
        // The exact text fixes the format: two spaces of indent and a newline at the end.
        EXPECT_EQ(testing::readText(entry), "{\n  \"Level\": 1\n}\n");
    }
}

TEST_F(FilePrefsTest, TwoUnreadableFilesInARowAreBothKept) {
    testing::writeText(file(), "first{");
    {
        Log log;
        FilePrefs prefs(log, folder.path());
    }
    // Number 1 is taken by the first file, so this one must get 2 and not replace it.
    testing::writeText(file(), "second{");
    Log log;
    FilePrefs prefs(log, folder.path());
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0], HasSubstr(setAside(2).string()));
    EXPECT_EQ(testing::readText(setAside(1)), "first{");
    EXPECT_EQ(testing::readText(setAside(2)), "second{");
}

TEST_F(FilePrefsTest, AFailedWriteKeepsTheValuesAndRetriesAtTheNextChange) {
    // A folder where the temporary file goes makes every write fail, even for root.
    std::filesystem::create_directory(folder / "prefs.json.tmp");
    Runtime runtime;
    Prefs& prefs = installFilePrefs(runtime, folder.path());

    prefs.setInt("Level", 6);
    // Runs frames for half a second, so the write is tried and fails; the change to Cars below
    // triggers the second try.
    runtime.advance(0.5);
    settle(runtime);
    prefs.setInt("Cars", 2);
    runtime.advance(0.5);
    settle(runtime);
    EXPECT_THAT(runtime.log().lines(), SizeIs(1));  // one line for the run of failures
    EXPECT_THAT(runtime.log().lines()[0], HasSubstr("could not be written"));
    EXPECT_EQ(prefs.getInt("Level"), 6);
    EXPECT_FALSE(std::filesystem::exists(file()));

    std::filesystem::remove(folder / "prefs.json.tmp");
    runtime.frame(1.0 / 60);  // no change, no retry
    settle(runtime);
    EXPECT_FALSE(std::filesystem::exists(file()));
    // This change brings the retry, which stores the earlier Level and Cars along with the new
    // key.
    prefs.setInt("poniLock", 1);
    runtime.frame(1.0 / 60);
    settle(runtime);
    EXPECT_EQ(reload(), (PrefsValues{{"Cars", 2}, {"Level", 6}, {"poniLock", 1}}));
    // Success after the failures is not logged.
    EXPECT_THAT(runtime.log().lines(), SizeIs(1));
}

}  // namespace
}  // namespace engine
