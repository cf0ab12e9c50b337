// The store contract that the game relies on, checked on both stores.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/store/file_prefs.h"
#include "engine/store/memory_prefs.h"
#include "temp_folder.h"

namespace engine {
namespace {

struct StoreKind {
    const char* name;
    // Returns the base type, so the test reaches either store only through Prefs. A store may
    // ignore both arguments, as the memory one does.
    std::function<std::unique_ptr<Prefs>(Log&, const std::filesystem::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) {
    *os << k.name;
}

class PrefsContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Both outlive the store, which is a local of the test body and so goes before the fixture's
    // members.
    Log log;
    testing::TempFolder folder;
};

TEST_P(PrefsContract, ReadsWritesTestsAndDeletes) {
    auto prefs = GetParam().make(log, folder.path());
    // Reading a missing key gives the fallback, 0 by default, and must not create the key, so
    // hasKey comes after both reads.
    EXPECT_EQ(prefs->getInt("Level"), 0);
    EXPECT_EQ(prefs->getInt("Level", 7), 7);
    EXPECT_FALSE(prefs->hasKey("Level"));

    prefs->setInt("Level", 0);  // written as 0 still counts as existing
    EXPECT_TRUE(prefs->hasKey("Level"));
    EXPECT_EQ(prefs->getInt("Level", 7), 0);

    prefs->setInt("Level", -5);
    prefs->setInt("rankOfLevel7", 2);
    EXPECT_EQ(prefs->getInt("Level"), -5);
    EXPECT_EQ(prefs->all(), (PrefsValues{{"Level", -5}, {"rankOfLevel7", 2}}));

    prefs->deleteKey("Level");
    // Deleting an absent key must pass silently: the log is checked to be empty below.
    prefs->deleteKey("neverWritten");
    EXPECT_FALSE(prefs->hasKey("Level"));
    EXPECT_EQ(prefs->getInt("Level", 3), 3);
    EXPECT_TRUE(log.lines().empty());
}

// The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](Log&, const std::filesystem::path&) {
                                                         return std::make_unique<MemoryPrefs>();
                                                     }},
                                           StoreKind{
                                               "File",
                                               [](Log& log, const std::filesystem::path& folder) {
                                                   return std::make_unique<FilePrefs>(log, folder);
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
