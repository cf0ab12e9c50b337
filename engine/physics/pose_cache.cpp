/*
 * Remembers the layer of an object and the local pose of each object up its parent chain, then
 * tells whether nothing, a pose or the layer, or the chain itself has changed. check only reads,
 * so a change keeps being reported until capture is called again.
 */
#include "engine/physics/pose_cache.h"

namespace engine::physics {

PoseCache::Change PoseCache::check(const GameObject& object) const {
    if (count_ == 0) return Change::Reparented;
    Change change = object.layer() == layer_ ? Change::None : Change::Moved;
    const GameObject* at = &object;
    for (size_t i = 0; i < count_; ++i) {
        const Level& l = level(i);
        if (at != l.object) return Change::Reparented;
        const Transform& t = at->transform();
        // A changed pose does not end the walk, because a different ancestor further up must still
        // win as Reparented.
        if (change == Change::None &&
            (t.localPosition() != l.position || t.localRotation() != l.rotation ||
             t.localScale() != l.scale))
            change = Change::Moved;
        at = at->parent();
    }
    // Ancestors left over mean the old root was given a parent.
    return at ? Change::Reparented : change;
}

void PoseCache::capture(const GameObject& object) {
    far_.clear();
    count_ = 0;
    for (const GameObject* at = &object; at; at = at->parent(), ++count_) {
        const Transform& t = at->transform();
        const Level l{at, t.localPosition(), t.localRotation(), t.localScale()};
        if (count_ < kInline)
            near_[count_] = l;
        else
            far_.push_back(l);
    }
    layer_ = object.layer();
}

}  // namespace engine::physics
