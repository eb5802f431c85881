/*
 * Game time is the real clock less an offset, or a fixed instant while it stands still.
 */
#include "host/GameTime.h"

namespace omok {

std::int64_t GameTime::ms() const {
  if (frozen_) return *frozen_;
  return real_() - offset_;
}

void GameTime::standStill(std::int64_t at) {
  offset_ = real_() - at;
  frozen_ = at;
}

void GameTime::resume() {
  if (!frozen_) return;
  // Frozen at 100 and resumed when the real clock reads 800, the offset becomes 700, so time
  // continues from 100.
  offset_ = real_() - *frozen_;
  frozen_.reset();
}

}  // namespace omok
