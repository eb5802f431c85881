/*
 * Carries a signal out of its handler into Qt's event loop. The handler sends the signal's number
 * as one byte, the notifier wakes on the other end of the pair, and readSignals passes each byte
 * to the callback. Handler and object share only the write end, whose atomic also tells whether an
 * instance holds the signals.
 */
#include "ui/shell/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace omok {

namespace {

// A signal handler reaches no object: the write end has to live at file scope.
std::atomic<int> handlerEnd{-1};

void onSignalRaised(int signal) {
  // The interrupted code may be about to read errno, which send can change.
  const int savedErrno = errno;
  const int fd = handlerEnd.load();
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // With the socket full the byte is dropped, as waiting here would hang the interrupted thread.
    [[maybe_unused]] const ssize_t n = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair_.data()) != 0)
    throw std::runtime_error("omok: no socket pair for signals");
  ::fcntl(pair_[0], F_SETFL, ::fcntl(pair_[0], F_GETFL) | O_NONBLOCK);
  // -1 means nobody holds the slot; claiming it in one step leaves an earlier instance's
  // descriptor untouched when this one fails.
  int expected = -1;
  if (!handlerEnd.compare_exchange_strong(expected, pair_[1])) {
    ::close(pair_[0]), ::close(pair_[1]);
    throw std::logic_error("omok: signals are already being caught");
  }
  notifier_ = std::make_unique<QSocketNotifier>(pair_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::readSignals);

  struct sigaction action {};
  action.sa_handler = onSignalRaised;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  // Handlers go back before the descriptors close, since one left in place would write to a number
  // the system may have reused.
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  handlerEnd.store(-1);
  notifier_.reset();
  ::close(pair_[0]);
  ::close(pair_[1]);
}

void QuitSignals::readSignals() {
  unsigned char bytes[16];
  ssize_t n;
  // The read end does not block, so an emptied socket gives -1 and ends the loop instead of
  // stalling the UI thread.
  while ((n = ::read(pair_[0], bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < n; ++i) onSignal_(bytes[i]);
}

}  // namespace omok
