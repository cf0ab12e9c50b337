#include "engine/media/media_clock.h"

#include <algorithm>

#include "engine/media/media.h"

namespace engine {

MediaClock& MediaClock::of(Runtime& runtime) {
    if (!runtime.service<MediaClock>()) installMedia(runtime);
    return *runtime.service<MediaClock>();
}

void MediaClock::add(Behaviour& owner, Ticker& ticker, uint64_t frame) {
    for (auto& e : entries_) {
        if (e.ticker == &ticker && e.owner.get() == &owner) {
            e.frame = frame;
            e.done = false;
            return;
        }
    }
    entries_.push_back({Ref<Behaviour>(owner), &ticker, frame});
}

void MediaClock::tick(const MediaStep& step, uint64_t frame) {
    // By index: a completion handler may start more playback, which appends to the list.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].done || entries_[i].frame == frame) continue;
        if (!entries_[i].owner) {
            entries_[i].done = true;
            continue;
        }
        Ticker* ticker = entries_[i].ticker;
        const bool more = ticker->advance(step);
        // The handler may have restarted this very piece; add() then cleared `done` and set the
        // frame, and the piece says so by returning true.
        if (!more) entries_[i].done = true;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done || !e.owner; });
}

void startTicking(Behaviour& owner, Ticker& ticker) {
    if (!owner.live()) return;
    Runtime& rt = owner.runtime();
    MediaClock::of(rt).add(owner, ticker, rt.time().frameCount);
}

}  // namespace engine
