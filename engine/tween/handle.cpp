#include "engine/tween/handle.h"

#include <algorithm>

namespace engine {

std::optional<TweenEnd> TweenHandle::end() const {
    if (!ticket_) return TweenEnd::Killed;
    if (ticket_->end) return ticket_->end;
    // A tween marked for destruction never completes, so it has as good as ended.
    const GameObject* target = ticket_->target.get();
    if (!target || target->destroying()) return TweenEnd::Killed;
    return std::nullopt;
}

bool TweenHandle::await_suspend(Routine::Handle waiter) const {
    Scheduler* scheduler = waiter.promise().scheduler;
    if (!scheduler) return false;  // not run by a scheduler: nobody could resume it
    const Scheduler::Parked parked = scheduler->park(waiter.promise().task, waiter);
    if (!parked.task.valid()) return false;
    // Sequences stopped while they waited here leave entries behind; a tween awaited over and
    // over (a loop that only a stop ends) must not collect them.
    std::erase_if(ticket_->waiters,
                  [](const tweening::Ticket::Waiter& w) { return !w.scheduler->parked(w.parked); });
    ticket_->waiters.push_back({scheduler, parked});
    return true;
}

}  // namespace engine
