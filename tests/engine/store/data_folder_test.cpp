/*
 * Checks how the data folder is chosen. An explicit path wins, then an absolute XDG_DATA_HOME,
 * then .local/share under HOME, the last two with a firebell folder added. Each case sets both
 * variables through scoped guards, so the process gets its own environment back afterwards.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/store.h"

namespace engine {
namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because setenv may overwrite the text that getenv points to.
        if (const char* old = ::getenv(name)) old_ = old;
        // Null means unset, which differs from the empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    // Not copied: the name must outlive the guard, as the literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    std::optional<std::filesystem::path> override;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, Resolves) {
    const auto& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultDataFolder(c.override), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolder,
    ::testing::Values(
        FolderCase{"DataOption", "/tmp/saves", "/x", "/h", "/tmp/saves"},
        FolderCase{"XdgDataHome", std::nullopt, "/x/data", "/h", "/x/data/firebell"},
        FolderCase{"EmptyXdgFallsBackToHome", std::nullopt, "", "/h", "/h/.local/share/firebell"},
        FolderCase{"RelativeXdgIsIgnored", std::nullopt, "rel", "/h", "/h/.local/share/firebell"},
        FolderCase{"Home", std::nullopt, nullptr, "/h", "/h/.local/share/firebell"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
