#include "ui/clock/GameClock.h"

namespace omok {

GameClock::GameClock() {
  elapsed_.start();
}

std::int64_t GameClock::ms() const {
  if (frozen_) return *frozen_;
  return elapsed_.elapsed() - offset_;
}

void GameClock::standStill(std::int64_t at) {
  offset_ = elapsed_.elapsed() - at;
  frozen_ = at;
}

void GameClock::resume() {
  if (!frozen_) return;
  offset_ = elapsed_.elapsed() - *frozen_;
  frozen_.reset();
}

}  // namespace omok
