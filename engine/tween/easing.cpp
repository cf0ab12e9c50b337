/*
 * Turns a curve name into a plain function pointer that maps progress to eased progress. The
 * curves are stateless functions listed with their names in one constant table; findEase scans
 * that table, and the list easeNames returns is built from it at compile time, so a new curve
 * needs only its function and one row. Most in-out curves are two half-size pieces that meet at
 * 0.5.
 */
#include "engine/tween/easing.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

// Overshoot of the back curves and the periods of the elastic ones: the usual constants, so a
// curve named "easeOutBack" looks the way artists know it.
constexpr float kBack = 1.70158f;
// About 2.595: the in-out curve squeezes each swing into half the time and height, so it needs a
// larger constant to keep a visible overshoot.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float linear(float x) {
    return x;
}

float easeInQuad(float x) {
    return x * x;
}
float easeOutQuad(float x) {
    return 1 - (1 - x) * (1 - x);
}
float easeInOutQuad(float x) {
    // Both halves give 0.5 at x = 0.5, so there is no jump. At 0.75 the second gives 1 - 0.5^2 / 2
    // = 0.875. The higher powers follow the same pattern, with the leading factor doubling each
    // time.
    return x < 0.5f ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2.0f) / 2;
}

float easeInCubic(float x) {
    return x * x * x;
}
float easeOutCubic(float x) {
    return 1 - std::pow(1 - x, 3.0f);
}
float easeInOutCubic(float x) {
    return x < 0.5f ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3.0f) / 2;
}

float easeInQuart(float x) {
    return x * x * x * x;
}
float easeOutQuart(float x) {
    return 1 - std::pow(1 - x, 4.0f);
}
float easeInOutQuart(float x) {
    return x < 0.5f ? 8 * x * x * x * x : 1 - std::pow(-2 * x + 2, 4.0f) / 2;
}

float easeInQuint(float x) {
    return x * x * x * x * x;
}
float easeOutQuint(float x) {
    return 1 - std::pow(1 - x, 5.0f);
}
float easeInOutQuint(float x) {
    return x < 0.5f ? 16 * x * x * x * x * x : 1 - std::pow(-2 * x + 2, 5.0f) / 2;
}

float easeInSine(float x) {
    return 1 - std::cos(x * kPi / 2);
}
float easeOutSine(float x) {
    return std::sin(x * kPi / 2);
}
float easeInOutSine(float x) {
    return -(std::cos(kPi * x) - 1) / 2;
}

// The exponential and elastic forms only approach their ends, so the ends are pinned.
float easeInExpo(float x) {
    // Unpinned, the start would be 2^-10, about 0.001. The other end needs no test because 2^0 is
    // exactly 1.
    return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10);
}
float easeOutExpo(float x) {
    return x >= 1 ? 1 : 1 - std::pow(2.0f, -10 * x);
}
float easeInOutExpo(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x < 0.5f ? std::pow(2.0f, 20 * x - 10) / 2 : (2 - std::pow(2.0f, -20 * x + 10)) / 2;
}

float easeInCirc(float x) {
    // Progress must stay within 0..1 for the circular curves: beyond 1 the root here would be of a
    // negative number and give NaN.
    return 1 - std::sqrt(1 - x * x);
}
float easeOutCirc(float x) {
    return std::sqrt(1 - (x - 1) * (x - 1));
}
float easeInOutCirc(float x) {
    return x < 0.5f ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                    : (std::sqrt(1 - std::pow(-2 * x + 2, 2.0f)) + 1) / 2;
}

// Factored so the ends come out exact in float: x^2 ((c + 1) x - c) would miss 1 by an ulp.
float easeInBack(float x) {
    return x * x * (x + kBack * (x - 1));
}
float easeOutBack(float x) {
    const float u = x - 1;
    // At x = 0, u is -1 and the back term vanishes, leaving exactly 0. At x = 0.5 the result is
    // about 1.088, past the target.
    return 1 + u * u * (u + kBack * (u + 1));
}
float easeInOutBack(float x) {
    const float c = kBackInOut;
    return x < 0.5f ? (4 * x * x * ((c + 1) * 2 * x - c)) / 2
                    : (std::pow(2 * x - 2, 2.0f) * ((c + 1) * (2 * x - 2) + c) + 2) / 2;
}

float easeInElastic(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // The 10.75 shift puts the sine at -1 when x reaches 1, so the wave meets the pinned end at
    // its peak instead of jumping to it.
    return -std::pow(2.0f, 10 * x - 10) * std::sin((10 * x - 10.75f) * kElastic);
}
float easeOutElastic(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return std::pow(2.0f, -10 * x) * std::sin((10 * x - 0.75f) * kElastic) + 1;
}
float easeInOutElastic(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // Both halves share this sine. At x = 0.5 its angle is -pi/2 and s is -1, so each half gives
    // 0.5.
    const float s = std::sin((20 * x - 11.125f) * kElasticInOut);
    return x < 0.5f ? -(std::pow(2.0f, 20 * x - 10) * s) / 2
                    : (std::pow(2.0f, -20 * x + 10) * s) / 2 + 1;
}

float easeOutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x >= 1) return 1;  // the last arc lands on 1 only up to rounding
    // n equals d squared, so this first arc reaches 1 exactly where the next begins. The later
    // arcs are the same parabola moved to their own centres and raised, each touching 1 at its
    // edges: x = 0.5 falls in the second and gives about 0.766.
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}
float easeInBounce(float x) {
    return 1 - easeOutBounce(1 - x);
}
float easeInOutBounce(float x) {
    return x < 0.5f ? (1 - easeOutBounce(1 - 2 * x)) / 2 : (1 + easeOutBounce(2 * x - 1)) / 2;
}

// Our own spring: a cosine that dies out with the square of the remaining time, so it
// overshoots a few times and settles exactly on 1.
float spring(float x) {
    const float u = 1 - x;
    // The cosine is -1 at x = 2/7, where the value peaks near 1.51, so callers must accept results
    // well above 1 here too.
    return 1 - std::cos(3.5f * kPi * x) * u * u;
}

struct Curve {
    std::string_view name;
    EaseFunction fn;
};

constexpr std::array kCurves{
    Curve{"linear", linear},
    Curve{"easeInQuad", easeInQuad},
    Curve{"easeOutQuad", easeOutQuad},
    Curve{"easeInOutQuad", easeInOutQuad},
    Curve{"easeInCubic", easeInCubic},
    Curve{"easeOutCubic", easeOutCubic},
    Curve{"easeInOutCubic", easeInOutCubic},
    Curve{"easeInQuart", easeInQuart},
    Curve{"easeOutQuart", easeOutQuart},
    Curve{"easeInOutQuart", easeInOutQuart},
    Curve{"easeInQuint", easeInQuint},
    Curve{"easeOutQuint", easeOutQuint},
    Curve{"easeInOutQuint", easeInOutQuint},
    Curve{"easeInSine", easeInSine},
    Curve{"easeOutSine", easeOutSine},
    Curve{"easeInOutSine", easeInOutSine},
    Curve{"easeInExpo", easeInExpo},
    Curve{"easeOutExpo", easeOutExpo},
    Curve{"easeInOutExpo", easeInOutExpo},
    Curve{"easeInCirc", easeInCirc},
    Curve{"easeOutCirc", easeOutCirc},
    Curve{"easeInOutCirc", easeInOutCirc},
    Curve{"easeInBack", easeInBack},
    Curve{"easeOutBack", easeOutBack},
    Curve{"easeInOutBack", easeInOutBack},
    Curve{"easeInElastic", easeInElastic},
    Curve{"easeOutElastic", easeOutElastic},
    Curve{"easeInOutElastic", easeInOutElastic},
    Curve{"easeInBounce", easeInBounce},
    Curve{"easeOutBounce", easeOutBounce},
    Curve{"easeInOutBounce", easeInOutBounce},
    Curve{"spring", spring},
};

// Sized from kCurves and filled in its order, so the two cannot drift apart.
constexpr std::array<std::string_view, kCurves.size()> kNames = [] {
    std::array<std::string_view, kCurves.size()> names{};
    for (size_t i = 0; i < kCurves.size(); ++i)
        names[i] = kCurves[i].name;
    return names;
}();

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the match does not depend on the locale. Separators still
        // count: "EASEOUTBACK" matches, "ease_out_back" does not.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

EaseFunction findEase(std::string_view name) {
    for (const Curve& c : kCurves)
        if (sameLetters(c.name, name)) return c.fn;
    return nullptr;
}

std::span<const std::string_view> easeNames() {
    // The span views a constant array with static lifetime, so callers may keep it.
    return kNames;
}

}  // namespace engine
