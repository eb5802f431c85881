#pragma once

#include <array>
#include <csignal>

namespace omok::sim {

// SIGTERM, SIGINT, SIGHUP and SIGQUIT stop the run between two steps (a read of the script they
// interrupt ends it), so that the temporary working folder can go; the program then ends as the
// signal would have ended it. A second signal ends it at once. One at a time; the previous
// handlers come back when it goes.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool raised() const;
  // Ends the program by the signal that was raised, as if it had not been caught.
  [[noreturn]] void endBySignal() const;

  static constexpr std::array<int, 4> kSignals{SIGTERM, SIGINT, SIGHUP, SIGQUIT};

 private:
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace omok::sim
