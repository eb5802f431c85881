#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace omok {

// An interval timer as screen state. The host drives it: a timer that starts, or whose interval
// is set (even to the value it had), counts its interval from that instant.
class Timer {
 public:
  Timer(std::string name, int intervalMs, bool enabled, std::function<void()> onTick)
      : name_(std::move(name)), interval_(intervalMs), enabled_(enabled), onTick_(std::move(onTick)) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  int interval() const { return interval_; }
  bool enabled() const { return enabled_; }

  void setInterval(int ms) {
    interval_ = ms;
    ++restarts_;
  }
  void setEnabled(bool on) {
    if (on && !enabled_) ++restarts_;
    enabled_ = on;
  }
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }

  // Bumped whenever the timer must count its interval afresh.
  std::uint64_t restarts() const { return restarts_; }
  void tick() { onTick_(); }

 private:
  std::string name_;
  int interval_;
  bool enabled_;
  std::uint64_t restarts_ = 0;
  std::function<void()> onTick_;
};

// Below this the desktop cannot deliver timer messages any faster.
inline constexpr int kTimerGranularityMs = 16;
inline int effectiveInterval(int ms) {
  return ms < kTimerGranularityMs ? kTimerGranularityMs : ms;
}

}  // namespace omok
