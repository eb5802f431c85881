/*
 * Starts the elapsed timer that game time reads through a callback.
 */
#include "ui/clock/GameClock.h"

namespace omok {

GameClock::GameClock() : time_([this] { return elapsed_.elapsed(); }) {
  elapsed_.start();
}

}  // namespace omok
