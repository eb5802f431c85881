#include "StopSignals.h"

#include <cstdlib>

namespace omok::sim {

namespace {

// A signal handler reaches no object: the signal caught lives at file scope.
volatile std::sig_atomic_t caught = 0;

void onSignal(int signal) {
  caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
  caught = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the script that waits returns, and the run stops.
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::raised() const {
  return caught != 0;
}

void StopSignals::endBySignal() const {
  const int signal = caught;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace omok::sim
