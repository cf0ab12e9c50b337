#pragma once
// Notices that an object moved without any help from the transform: it keeps the local pose of
// the object and of each ancestor, and compares them. Comparing locals costs no maths, and
// ancestors shared by many colliders stay in cache, so a whole level of still triggers is cheap
// to check every step. The first levels live inline, so a check touches no other memory than
// the objects themselves.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine::physics {

class PoseCache {
  public:
    enum class Change { None, Moved, Reparented };

    /// How the object's pose or chain of parents differs from the last capture.
    Change check(const GameObject& object) const;
    /// Remembers the object's chain as it stands.
    void capture(const GameObject& object);

  private:
    struct Level {
        const GameObject* object;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static constexpr size_t kInline = 3;

    const Level& level(size_t i) const { return i < kInline ? near_[i] : far_[i - kInline]; }

    std::array<Level, kInline> near_{};
    std::vector<Level> far_;  // levels beyond the inline ones, rarely needed
    uint32_t count_ = 0;      // 0 until the first capture
    int layer_ = -1;
};

}  // namespace engine::physics
