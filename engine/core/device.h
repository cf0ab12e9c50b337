#pragma once
// The device as the game sees it. Headless, each call is recorded so tests and the window front
// end can read it back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// Screen sleep time-out values with a meaning of their own.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

/// Midnight UTC of the day the wall clock shows unless told another (2025-01-01), in seconds
/// since 1970: a headless run or a test never depends on the day it ran.
inline constexpr int64_t kFixedDate = 1'735'689'600;

struct Device {
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int vibrations = 0;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string applicationIdentifier = "com.firebell.game";
    float screenWidth = 1280;
    float screenHeight = 720;
    /// The wall clock, seconds since 1970 UTC (the rating prompt's days since the first open).
    /// It stands at kFixedDate unless set: `firebell run --date` sets another day, the windowed
    /// game sets systemSeconds.
    std::function<int64_t()> clock;

    /// What the wall clock shows now.
    int64_t now() const { return clock ? clock() : kFixedDate; }

    void vibrate() { ++vibrations; }
    void quit() { quitRequested = true; }
    void openUrl(std::string url) { openedUrls.push_back(std::move(url)); }
};

/// The system's wall clock, seconds since 1970 UTC.
int64_t systemSeconds();
/// Midnight UTC of a calendar day written YYYY-MM-DD (1970-01-01 to 9999-12-31), in seconds since
/// 1970; nothing for anything else, a day the month lacks included (2025-02-30).
std::optional<int64_t> parseDate(std::string_view text);

const char* toString(ScreenOrientation o);
const char* toString(NetworkReachability r);

}  // namespace engine
