#include "engine/core/hook_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

std::vector<HookList::Entry>::iterator HookList::locate(uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
}

void HookList::add(Behaviour& c) {
    if (walking_ && cursor_ < entries_.size() && c.order_ > entries_[cursor_].order) {
        // Still ahead of the walk: it gets this frame's call, as if it had never stopped.
        entries_.insert(locate(c.order_), Entry{c.order_, &c});
        return;
    }
    queued_.push_back(&c);
}

void HookList::remove(Behaviour& c) {
    for (auto it = locate(c.order_); it != entries_.end() && it->order == c.order_; ++it)
        if (it->component == &c) {
            it->component = nullptr;
            ++holes_;
            return;
        }
    // Not merged yet: settle drops it, as it no longer updates.
}

void HookList::settle() {
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = 0;
    }
    if (queued_.empty()) return;
    std::sort(queued_.begin(), queued_.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
    queued_.erase(std::unique(queued_.begin(), queued_.end()), queued_.end());
    // Stopped again since, or already listed by a walk that met it ahead of itself.
    std::erase_if(queued_, [&](const Behaviour* c) {
        if (!c->updating_) return true;
        auto it = locate(c->order_);
        return it != entries_.end() && it->component == c;
    });
    // Merged from the back in place: components new to the runtime come last and move nothing.
    size_t i = entries_.size(), j = queued_.size();
    entries_.resize(i + j);
    for (size_t out = entries_.size(); j > 0;) {
        Behaviour* q = queued_[j - 1];
        if (i > 0 && entries_[i - 1].order > q->order_) {
            entries_[--out] = entries_[--i];
        } else {
            entries_[--out] = Entry{q->order_, q};
            --j;
        }
    }
    queued_.clear();
}

void HookList::dropDestroyed() {
    std::erase_if(entries_, [](const Entry& e) {
        return e.component == nullptr || e.component->destroying_;
    });
    holes_ = 0;
    std::erase_if(queued_, [](const Behaviour* c) { return c->destroying_; });
}

}  // namespace engine
