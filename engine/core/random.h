#pragma once
// Random numbers for game behaviour (blink times, fire cycles, spawn choices). One generator per
// runtime, seeded alike in every run, so a headless run plays the same way each time. The
// generator and the ranges are our own: the standard library's distributions may give other
// numbers on another library version, and a scenario must not change with the compiler.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 20240601u;

    explicit Random(uint64_t seed = kDefaultSeed) : state_(seed) {}
    /// Starts the sequence of `seed` again.
    void reseed(uint64_t seed) { state_ = seed; }
    /// The next 64 random bits.
    uint64_t next();
    /// A number from `min` to `max`, both included (`min` when `max` is not above it).
    float range(float min, float max);
    /// A whole number from `min` up to but not including `maxExclusive` (`min` when the range is
    /// empty).
    int range(int min, int maxExclusive);
    /// A point in the ball of radius 1 (its surface included), every place equally likely.
    Vector3 insideUnitSphere();
    /// A direction: a point on the sphere of radius 1, every place equally likely.
    Vector3 onUnitSphere();

  private:
    uint64_t state_;
};

}  // namespace engine
