/*
 * Reads the system clock, turns strict calendar dates into seconds since 1970, and names the
 * device enums as text.
 */
#include "engine/core/device.h"

#include <charconv>
#include <chrono>

namespace engine {

int64_t systemSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

std::optional<int64_t> parseDate(std::string_view text) {
    auto part = [&](size_t at, size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        auto [end, ec] = std::from_chars(first, first + length, value);
        // Parsing must use up the whole field: "1x" stops after one character and is refused.
        if (ec != std::errc() || end != first + length) return std::nullopt;
        return value;
    };
    // The length is tested first, so the separator lookups and the fixed field positions below
    // stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = part(0, 4), m = part(5, 2), d = part(8, 2);
    if (!y || !m || !d || *y < 1970) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(*y),
                                          std::chrono::month(static_cast<unsigned>(*m)),
                                          std::chrono::day(static_cast<unsigned>(*d))};
    // Rejects impossible months and days by the calendar, leap years included: 2024-02-29 passes,
    // 2025-02-29 does not.
    if (!day.ok()) return std::nullopt;
    // Dividing one duration by another gives a plain count: 2025-01-01 is day 20089, and 20089 *
    // 86400 = 1735689600, the value of kFixedDate.
    return std::chrono::sys_days(day).time_since_epoch() / std::chrono::seconds(1);
}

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
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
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
