#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "host/GameTime.h"

namespace omok {

// Game time (host/GameTime.h) on the desktop's monotonic clock, from the instant it was made.
class GameClock {
 public:
  GameClock();

  std::int64_t ms() const { return time_.ms(); }
  // Stands still at `at` until resume(); from then on it goes on from `at`.
  void standStill(std::int64_t at) { time_.standStill(at); }
  void resume() { time_.resume(); }

 private:
  QElapsedTimer elapsed_;
  GameTime time_;
};

}  // namespace omok
