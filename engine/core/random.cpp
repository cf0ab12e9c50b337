#include "engine/core/random.h"

#include <cmath>

namespace engine {

uint64_t Random::next() {
    // splitmix64: tiny, fast and well mixed, which is all behaviour code needs.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both ends come up.
    const float unit = static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
    const float value = min + (max - min) * unit;
    return value > max ? max : value;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // The remainder's bias is below 2^-32 for any span an int can hold.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(next() % span));
}

Vector3 Random::insideUnitSphere() {
    // Points of the cube until one falls in the ball: plain arithmetic, so every library gives
    // the same points (a little over half the tries land inside).
    for (;;) {
        const Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Too close to the centre, a point's direction is mostly rounding.
        const float squared = glm::dot(p, p);
        if (squared > 1e-6f) return p / std::sqrt(squared);
    }
}

}  // namespace engine
