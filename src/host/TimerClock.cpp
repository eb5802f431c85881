/*
 * Keeps one due time per registered timer, measured only against the instants passed in. sync
 * compares each timer's restart count and enabled flag with those last seen; takeDue then yields
 * one timer per call, or null once none is due.
 */
#include "host/TimerClock.h"

#include <algorithm>

namespace omok {

void TimerClock::add(Timer* timer, std::int64_t now) {
  Entry e{timer, timer->restarts(), timer->enabled(), std::nullopt};
  if (timer->enabled()) e.due = now + effectiveInterval(timer->interval());
  entries_.push_back(e);
}

void TimerClock::remove(const Timer* timer) {
  std::erase_if(entries_, [timer](const Entry& e) { return e.timer == timer; });
}

void TimerClock::sync(std::int64_t now) {
  for (Entry& e : entries_) {
    const bool restarted = e.timer->restarts() != e.seenRestarts;
    if (!e.timer->enabled()) {
      e.due.reset();
    } else if (restarted || !e.seenEnabled) {
      e.due = now + effectiveInterval(e.timer->interval());
    }
    e.seenRestarts = e.timer->restarts();
    e.seenEnabled = e.timer->enabled();
  }
}

std::optional<std::int64_t> TimerClock::nextDue() const {
  std::optional<std::int64_t> best;
  for (const Entry& e : entries_)
    if (e.due && (!best || *e.due < *best)) best = e.due;
  return best;
}

Timer* TimerClock::takeDue(std::int64_t until, std::int64_t& dueAt) {
  Entry* best = nullptr;
  // The strict comparison leaves a tie with the timer registered first.
  for (Entry& e : entries_)
    if (e.due && *e.due <= until && (best == nullptr || *e.due < *best->due)) best = &e;
  if (best == nullptr) return nullptr;
  dueAt = *best->due;
  // Counted from the due instant, so late calls skip no tick: due 100, effective interval 50,
  // `until` 200 yields 100, 150, 200.
  best->due = dueAt + effectiveInterval(best->timer->interval());
  return best->timer;
}

}  // namespace omok
