#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Script.h"
#include "Trace.h"
#include "host/Dispatcher.h"
#include "host/Host.h"
#include "host/Random.h"
#include "host/Screen.h"

namespace omok::sim {

// The platform without a display: scripted dialog answers, a seeded random source, a virtual
// clock that drives the screens' timers, and a trace of what a player sees.
class SimHost final : public Host, public Sound {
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
  Sound& sound() override { return *this; }
  void warn(const std::string& text) override;
  // In the current folder, the runner's working folder.
  FileUpdate updateFile(const std::string& name, std::size_t limit, const FileChange& change) override;
  void quit() override;

  // Sound: the trace shows what a screen asks for; a loop restarting at its end shows nothing.
  void playLoop(FormId owner, const std::string& file) override;
  void playEffect(const std::string& file) override;

  // Set-up from the script.
  void queueAnswer(const QueuedAnswer& answer) { answers_.push_back(answer); }
  void seed(std::int64_t n);
  void queueRandom(double r) { randoms_.push_back(r); }
  void setDate(const DateTime& d);
  void setDesktop(int width, int height);
  // From now on the trace shows each effect played; before, effects show nothing.
  void traceEffects() { traceEffects_ = true; }

  bool quitted() const { return dispatcher_.ended(); }
  std::int64_t time() const { return now_; }
  Dispatcher& dispatcher() { return dispatcher_; }

  // Runs every timer tick due at or before `until`, in time order, moving the clock to each
  // one's instant. Stops early when the program ends or `stop` returns true after a tick,
  // leaving the clock at that instant (returns true); otherwise the clock ends at `until`.
  bool runUntil(std::int64_t until, const std::function<bool()>& stop);

 private:
  // Says once on standard error when a piece is missing or cannot be played.
  void checkMusic(const std::string& file) const;

  Trace& trace_;
  std::filesystem::path assets_;
  bool traceEffects_ = false;
  std::int64_t now_ = 0;
  std::deque<QueuedAnswer> answers_;
  std::deque<double> randoms_;
  Random random_;
  DateTime date_;
  std::int64_t dateSetAt_ = 0;
  int desktopWidth_ = 1024, desktopHeight_ = 768;
  Dispatcher dispatcher_{[this] { return now_; }};
  mutable std::set<std::string> warned_;  // music files already reported missing or broken
};

}  // namespace omok::sim
