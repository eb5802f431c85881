#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Script.h"
#include "Trace.h"
#include "host/Host.h"
#include "host/Screen.h"
#include "host/TimerClock.h"

namespace omok::sim {

// The platform without a display: scripted dialog answers, a seeded random source, a virtual
// clock that drives the screens' timers and the music loops, and a trace of what a player sees.
class SimHost final : public Host {
 public:
  SimHost(Trace& trace, std::filesystem::path assets);

  // Host
  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  double random() override;
  DateTime now() override;
  int desktopWidth() override { return desktopWidth_; }
  int desktopHeight() override { return desktopHeight_; }
  void screenChanged(FormId id, ScreenEvent event, Screen& screen) override;
  void playMusic(FormId owner, const std::string& file) override;
  void quit() override;

  // Set-up from the script.
  void queueAnswer(const QueuedAnswer& answer) { answers_.push_back(answer); }
  void seed(std::int64_t n);
  void queueRandom(double r) { randoms_.push_back(r); }
  void setDate(const DateTime& d);
  void setDesktop(int width, int height);

  bool quitted() const { return quitted_; }
  std::int64_t time() const { return now_; }

  // Takes up timers that live screens have added since they were created, then lets the clock
  // see starts, stops and interval changes. Runs after every event and every tick.
  void syncTimers(const std::vector<Screen*>& liveScreens);

  // Runs every timer tick and music restart due at or before `until`, in time order, moving the
  // clock to each one's instant and calling `after` once it is done. Stops early when the program
  // ends or `after` returns true, leaving the clock at that instant (returns true); otherwise the
  // clock ends at `until`.
  bool runUntil(std::int64_t until, const std::function<bool()>& after);

 private:
  struct MusicPlayer {
    std::string file;
    std::optional<std::int64_t> restartAt;
    std::int64_t length = 0;
  };

  // The piece's length in milliseconds, or nothing when it cannot be played.
  std::optional<std::int64_t> musicLength(const std::string& file) const;
  std::optional<std::int64_t> nextMusic(std::int64_t until, int& player) const;
  // Runs the one tick or restart due first at or before `until`; false when none is.
  bool runNext(std::int64_t until);
  void registerTimers(Screen& screen);

  Trace& trace_;
  std::filesystem::path assets_;
  std::int64_t now_ = 0;
  std::deque<QueuedAnswer> answers_;
  std::deque<double> randoms_;
  std::mt19937_64 prng_;
  DateTime date_;
  std::int64_t dateSetAt_ = 0;
  int desktopWidth_ = 1024, desktopHeight_ = 768;
  TimerClock clock_;
  std::map<const Screen*, std::vector<const Timer*>> registered_;
  std::array<MusicPlayer, kFormCount> music_;
  bool quitted_ = false;
  mutable std::set<std::string> warned_;  // music files already reported missing or broken
};

}  // namespace omok::sim
