#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace omok {

// Milliseconds of a host's real clock, less the time it stood still: while a handler runs (a
// dialog holds it) game time stands at the instant the handler started, as the scenario
// runner's clock does, so that a record of the session replays tick for tick.
class GameTime {
 public:
  using RealClock = std::function<std::int64_t()>;
  explicit GameTime(RealClock real) : real_(std::move(real)) {}

  std::int64_t ms() const;
  // Stands still at `at` until resume(); from then on it goes on from `at`.
  void standStill(std::int64_t at);
  void resume();

 private:
  RealClock real_;
  std::int64_t offset_ = 0;             // real time not counted
  std::optional<std::int64_t> frozen_;  // where it stands still
};

}  // namespace omok
