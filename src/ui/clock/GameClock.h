#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <optional>

namespace omok {

// Milliseconds since the clock was made, less the time it stood still: while a handler runs (a
// dialog holds it) game time stands at the instant the handler started, as the scenario
// runner's clock does, so that a record of the session replays tick for tick.
class GameClock {
 public:
  GameClock();

  std::int64_t ms() const;
  // Stands still at `at` until resume(); from then on it goes on from `at`.
  void standStill(std::int64_t at);
  void resume();

 private:
  QElapsedTimer elapsed_;
  std::int64_t offset_ = 0;             // real time not counted
  std::optional<std::int64_t> frozen_;  // where it stands still
};

}  // namespace omok
