#include "engine/core/device.h"

namespace engine {

const char* toString(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    return "?";
}

const char* toString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

}  // namespace engine
