#pragma once

#include <cstdlib>
#include <mutex>

namespace omok {

// libpulse has no log hook, and prints to standard error when it cannot make its folder in a
// home that is not writable: its lines go to the system log instead, unless the player asked
// for them by a level of their own. Called on the UI thread by each player as it is made, before
// any sound thread reads the environment.
inline void routeSoundServerLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("PULSE_LOG") == nullptr) setenv("PULSE_LOG_SYSLOG", "1", 0);
  });
}

}  // namespace omok
