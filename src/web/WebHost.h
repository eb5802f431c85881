#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Dispatcher.h"
#include "host/Host.h"
#include "host/Random.h"
#include "host/Screen.h"
#include "host/Sound.h"
#include "web/ScreenLook.h"

namespace omok::web {

// The platform in the browser: every screen a panel on the page, modal boxes the C++ stack
// waits on, the page's clock for the timers, local storage for the game's files. One loop takes
// the page's events one at a time, so a handler never runs inside another, and a box that is
// open holds the loop, as a dialog holds the desktop's.
class WebHost final : public Host, public Sound {
 public:
  WebHost();

  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  double random() override;
  DateTime now() override;
  int desktopWidth() override;
  int desktopHeight() override;
  void screenChanged(FormId id, ScreenEvent event, Screen& screen) override;
  Sound& sound() override { return *this; }
  FileUpdate updateFile(const std::string& name, std::size_t limit, const FileChange& change) override;
  void warn(const std::string& text) override;
  void quit() override;

  // Sound: the page's synthesiser.
  void playLoop(FormId owner, const std::string& file) override;
  void playEffect(const std::string& file) override;

  Dispatcher& dispatcher() { return dispatcher_; }
  // Takes the page's events until the program ends.
  void run();

 private:
  std::int64_t clockMs() const;
  void afterEvent();
  void beforeDialog();
  void afterDialog();
  void timerDue();
  void handle(const std::string& line);
  Screen* screen(int form) const;

  Dispatcher dispatcher_{[this] { return clockMs(); }};
  std::array<Screen*, kFormCount> screens_{};
  std::array<ScreenLook, kFormCount> looks_;
  std::vector<FormId> shownOrder_;
  Random random_;
};

}  // namespace omok::web
