#pragma once
// The device as the game sees it. Headless, each call is recorded so tests and the window front
// end can read it back.
#include <string>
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

    void vibrate() { ++vibrations; }
    void quit() { quitRequested = true; }
    void openUrl(std::string url) { openedUrls.push_back(std::move(url)); }
};

const char* toString(ScreenOrientation o);
const char* toString(NetworkReachability r);

}  // namespace engine
