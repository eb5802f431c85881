#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

namespace omok {

// Turns SIGTERM, SIGINT and SIGHUP into a call of `onSignal` on the UI thread, through a
// socket pair the handler writes one byte to (a handler may do next to nothing itself). Each
// handler is spent after its first signal, so a second one ends a stuck program the usual way.
// One at a time; the previous handlers come back when it goes.
class QuitSignals final : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(std::function<void(int)> onSignal);
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

 private:
  void readSignals();

  std::function<void(int)> onSignal_;
  std::array<int, 2> pair_{-1, -1};  // [0] read on the UI thread, [1] written by the handler
  std::unique_ptr<QSocketNotifier> notifier_;
  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace omok
