#include "engine/core/random.h"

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

}  // namespace engine
