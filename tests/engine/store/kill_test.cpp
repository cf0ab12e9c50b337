// A process killed at any moment while saving must leave a file that loads cleanly.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/store/file_prefs.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Saves forever, each save a new count with two keys derived from it, so a half-written or
// mixed file shows up as keys that disagree. Tells the parent once the first save is done.
[[noreturn]] void saveInATightLoop(const std::filesystem::path& folder, int readyPipe) {
    Log log;
    FilePrefs prefs(log, folder);
    int32_t count = prefs.getInt("count");
    for (bool told = false;; told = true) {
        ++count;
        prefs.setInt("count", count);
        prefs.setInt("twice", 2 * count);
        prefs.setInt("negated", -count);
        prefs.save();
        if (!told && ::write(readyPipe, "!", 1) != 1) ::_exit(1);
    }
}

TEST(FilePrefsKill, EveryKillBetweenWritesLeavesACompleteSavedState) {
    testing::TempFolder folder;
    int32_t lastSeen = 0;
    for (int delayMicros : {0, 200, 1000, 3000, 10000, 30000}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveInATightLoop(folder.path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Log log;
        FilePrefs prefs(log, folder.path());
        EXPECT_TRUE(log.lines().empty()) << "after " << delayMicros << " us: " << log.lines()[0];
        const int32_t count = prefs.getInt("count");
        EXPECT_GT(count, lastSeen) << "after " << delayMicros << " us";  // the signalled save
        EXPECT_EQ(prefs.getInt("twice"), 2 * count);
        EXPECT_EQ(prefs.getInt("negated"), -count);
        lastSeen = count;
    }
}

}  // namespace
}  // namespace engine
