#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/BoxButtons.h"
#include "host/BoxPlacement.h"
#include "host/Delivery.h"
#include "host/Dispatcher.h"
#include "host/GameTime.h"
#include "host/HeldKeys.h"
#include "host/Host.h"
#include "host/Random.h"
#include "host/Screen.h"
#include "host/Sound.h"
#include "host/TextLayout.h"
#include "record/PageInput.h"
#include "record/SessionRecord.h"
#include "web/ScreenLook.h"

namespace omok::web {

// The page's text measure, each text measured once until a font comes in.
class PageMeasure final : public TextMeasure {
 public:
  double width(const PixelFont& font, std::string_view text) override;
  Metrics metrics(const PixelFont& font) override;
  void forget() {
    widths_.clear();
    metrics_.clear();
  }

 private:
  static std::string keyOf(const PixelFont& f);
  std::map<std::pair<std::string, std::string>, double> widths_;
  std::map<std::string, Metrics> metrics_;
};

// The platform in the browser: every screen a panel on the page, modal boxes the C++ stack
// waits on, the page's clock for the timers, local storage for the game's files. One loop takes
// the page's raw input one line at a time, so a handler never runs inside another, and a box
// that is open holds the loop, as a dialog holds the desktop's. Who receives an event, where a
// panel and a box go, which keys a box ignores: the host's rules, as the other hosts follow them.
// The session is kept as a record, as the desktop's --record keeps it, on game time: the player
// may save it from the page and replay it with omok-sim.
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
  // The program starts: its first handler, recorded as the record's `start`.
  void start(const std::function<void()>& handler);
  // Takes the page's input until the program ends.
  void run();

 private:
  // Where a shown panel lies on the page.
  struct Placed {
    PixelRect frame, client;
    double scale = 1;
  };

  std::int64_t clockMs() const { return clock_.ms(); }
  // When a player's event happens: now, but before a tick overdue and not yet run, here as in the replay.
  std::int64_t eventTime() const;
  // Runs a player's event at its instant of game time, and records it.
  void dispatchEvent(const record::Command& event, const std::function<void()>& handler);
  void endRecord();
  // The record so far, ended as if the session ended now.
  std::string recordNow();
  void afterEvent();
  void refreshAll();
  void refresh(FormId id);
  void placePanel(FormId id);
  void placeAll();
  BoxChoice runBox(const BoxButtons& table, const std::string& title, const std::string& text, bool withInput,
                   const std::string& defaultText);
  void timerDue();
  void handle(const record::PageInput& in);
  void pointerDown(const record::PageInput& in);
  void pointerMove(const record::PageInput& in);
  void release();
  void key(const record::PageInput& in);
  void query(const record::PageInput& in);
  // A font came in: every text is measured anew and every panel drawn again.
  void fontsArrived();
  // Hands `input` to screen `id` as the delivery rule says.
  void forward(FormId id, const Input& input);
  Screen* screen(FormId id) const { return screens_[formIndex(id)]; }
  bool shown(FormId id) const;
  std::optional<FormId> keyTarget() const;
  HitBox boxOn(const Control& c) { return measuredBox(c, measure_); }

  GameTime clock_;
  Dispatcher dispatcher_{[this] { return clockMs(); }};
  std::ostringstream recordText_;
  record::SessionRecord record_{recordText_};
  std::array<Screen*, kFormCount> screens_{};
  std::array<ScreenLook, kFormCount> looks_;
  std::array<std::optional<Placed>, kFormCount> placed_;
  std::vector<FormId> shownOrder_;
  std::optional<FormId> active_;  // the panel keys go to
  std::optional<FormId> pressedOn_;
  std::string pressed_;  // a button held down
  std::string tip_;
  HeldKeys held_;
  PageMeasure measure_;
  Random random_;
  bool batching_ = false;  // ticks are running: the page hears of them once they all ran
};

}  // namespace omok::web
