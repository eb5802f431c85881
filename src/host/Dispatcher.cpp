/*
 * Runs handlers one at a time and keeps the timer clock in step with the screens. dispatch turns
 * away nested calls by the depth count, then settle tidies up once the handler has returned.
 * runDue sends timer ticks through the same dispatch, so they obey the same rule as player input.
 */
#include "host/Dispatcher.h"

#include <algorithm>

#include "host/Screen.h"

namespace omok {

namespace {

// Holds the dispatch depth up while a handler runs, also when the handler throws.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

bool Dispatcher::dispatch(const std::function<void()>& handler) {
  if (ended_ || depth_ > 0) return false;
  {
    const DepthGuard guard(depth_);
    handler();
  }
  // Called outside the guard's scope, so the depth is already back to 0 when the host's work runs.
  // A handler that throws skips it.
  settle();
  return true;
}

void Dispatcher::settle() {
  if (ended_) return;
  if (screens_ != nullptr) {
    // Closed screens go first, so that the live ones are listed, and their timers registered, only
    // after the others are freed.
    screens_->collectClosed();
    for (Screen* s : screens_->liveScreens()) registerTimers(*s);
  }
  clock_.sync(now_());
  if (afterEvent_) afterEvent_();
}

void Dispatcher::registerTimers(Screen& screen) {
  std::vector<const Timer*>& known = registered_[&screen];
  for (Timer* t : screen.timers()) {
    // This runs for each live screen after an event, so a timer the clock already has must be
    // passed over.
    if (std::find(known.begin(), known.end(), t) != known.end()) continue;
    clock_.add(t, now_());
    known.push_back(t);
  }
}

void Dispatcher::screenCreated(Screen& screen) {
  registerTimers(screen);
}

void Dispatcher::screenClosed(const Screen& screen) {
  const auto it = registered_.find(&screen);
  if (it == registered_.end()) return;
  for (const Timer* t : it->second) clock_.remove(t);
  // The map is keyed by address: a later screen at the same address would otherwise inherit this
  // list.
  registered_.erase(it);
}

void Dispatcher::syncTimers() {
  clock_.sync(now_());
}

bool Dispatcher::runDue(std::int64_t until, Lateness lateness,
                        const std::function<void(std::int64_t)>& advance, const std::function<bool()>& stop) {
  std::vector<const Timer*> ran;
  std::int64_t dueAt = 0;
  while (!ended_) {
    Timer* timer = clock_.takeDue(until, dueAt);
    if (timer == nullptr) return false;
    if (lateness == Lateness::Coalesce) {
      // `ran` lasts for one call. A timer due at 100, 200 and 300 with `until` at 350 ticks at
      // 100; the other two are counted as dropped and never reach `advance`.
      if (std::find(ran.begin(), ran.end(), timer) != ran.end()) {
        ++ticksDropped_;
        continue;
      }
      ran.push_back(timer);
    }
    if (advance) advance(dueAt);
    if (dispatch([timer] { timer->tick(); })) ++ticksRun_;
    // The tick itself may have ended the program, and `stop` is asked only after a tick, not
    // before the first.
    if (ended_ || (stop && stop())) return true;
  }
  return true;
}

void Dispatcher::dropDue(std::int64_t until) {
  std::int64_t dueAt = 0;
  while (clock_.takeDue(until, dueAt) != nullptr) ++ticksDropped_;
}

}  // namespace omok
