#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "host/TimerClock.h"

namespace omok {

class Screen;

// The screens alive now, as the dispatcher needs them between events.
class ScreenSet {
 public:
  virtual ~ScreenSet() = default;
  virtual std::vector<Screen*> liveScreens() = 0;
  // Frees the screens closed since the last call; no handler of theirs is running then.
  virtual void collectClosed() = 0;
};

// Every event into a screen, player input and timer ticks alike, goes through one dispatcher,
// in the game and in the runner. It keeps the rules' promise that no handler runs inside
// another (a tick falling due inside a dialog's event loop is dropped), owns the timer clock,
// and after each outermost event frees closed screens, takes up new timers and lets the host
// bring its views up to date.
class Dispatcher {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds on the host's clock

  explicit Dispatcher(Clock now) : now_(std::move(now)) {}
  void attach(ScreenSet& screens) { screens_ = &screens; }
  // The host's own work after each outermost event (redrawing, arming its wake-up).
  void afterEvent(std::function<void()> work) { afterEvent_ = std::move(work); }

  // Runs `handler` unless another handler is running or the program has ended; false then.
  bool dispatch(const std::function<void()>& handler);
  int depth() const { return depth_; }

  // The program ended: nothing is dispatched any more.
  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  // The after-event work, also for changes made from outside a handler (the runner's set-up).
  void settle();

  // Timers of a screen count from the instant it is created; a closed screen's timers stop at once.
  void screenCreated(Screen& screen);
  void screenClosed(const Screen& screen);
  // Picks up starts, stops and interval changes made so far (before a dialog opens, say).
  void syncTimers();
  std::optional<std::int64_t> nextDue() const { return clock_.nextDue(); }

  enum class Lateness {
    Exact,     // virtual time: every tick runs at its own instant
    Coalesce,  // real time: a timer woken late ticks once, the ticks it fell behind by are lost
  };
  // Dispatches, earliest first, each tick due at or before `until`; `advance` is told each tick's
  // instant before it runs. Stops early, returning true, when the program ends or `stop` says so.
  bool runDue(std::int64_t until, Lateness lateness, const std::function<void(std::int64_t)>& advance,
              const std::function<bool()>& stop = {});
  // Ticks due at or before `until` while a handler runs: lost, as coalesced timer messages are.
  void dropDue(std::int64_t until);

  std::uint64_t ticksRun() const { return ticksRun_; }
  std::uint64_t ticksDropped() const { return ticksDropped_; }

 private:
  void registerTimers(Screen& screen);

  Clock now_;
  ScreenSet* screens_ = nullptr;
  std::function<void()> afterEvent_;
  TimerClock clock_;
  std::map<const Screen*, std::vector<const Timer*>> registered_;
  int depth_ = 0;
  bool ended_ = false;
  std::uint64_t ticksRun_ = 0, ticksDropped_ = 0;
};

}  // namespace omok
