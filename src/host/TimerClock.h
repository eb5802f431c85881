#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Timer.h"

namespace omok {

// When each live timer is next due, on a clock of whole milliseconds. Both hosts drive their
// timers through it, so the game keeps one timing rule everywhere: intervals count from the
// instant a timer starts or is given an interval, short intervals are coarsened, and timers
// due at the same instant tick in the order they were registered.
class TimerClock {
 public:
  void add(Timer* timer, std::int64_t now);
  void remove(const Timer* timer);

  // Picks up timers started, stopped or given an interval since the last look.
  void sync(std::int64_t now);

  std::optional<std::int64_t> nextDue() const;

  // The earliest timer due at or before `until`, with the instant it was due; its next due time
  // is set one interval later (a later sync moves it when the handler restarts the timer).
  Timer* takeDue(std::int64_t until, std::int64_t& dueAt);

 private:
  struct Entry {
    Timer* timer;
    std::uint64_t seenRestarts;
    bool seenEnabled;
    std::optional<std::int64_t> due;
  };
  std::vector<Entry> entries_;
};

}  // namespace omok
