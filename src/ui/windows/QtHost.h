#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Dispatcher.h"
#include "host/Host.h"
#include "host/Random.h"
#include "ui/clock/GameClock.h"
#include "ui/dialogs/HeldKeyFilter.h"
#include "ui/sound/ScreenSound.h"
#include "ui/windows/Pictures.h"
#include "ui/windows/WindowEvents.h"

namespace omok {

class FormWindow;

// The platform for the real game: a window per screen, dialogs, timers, pictures and sound on Qt.
class QtHost final : public QObject, public Host, public WindowEvents {
  Q_OBJECT

 public:
  // Pictures and music come from `assetFolder`; the play counter lives in `dataFolder`, which is
  // the asset folder when none is given. The working folder by default, named relatively so that
  // its name never passes through text.
  explicit QtHost(QString assetFolder = QStringLiteral("."), QString dataFolder = {});
  // The folders by their bytes, which need not be UTF-8.
  QtHost(std::filesystem::path assetFolder, std::filesystem::path dataFolder);
  ~QtHost() override;

  Answer message(const std::string& title, const std::string& text, Buttons buttons) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  double random() override;
  DateTime now() override;
  int desktopWidth() override;
  int desktopHeight() override;
  void screenChanged(FormId id, ScreenEvent event, Screen& screen) override;
  Sound& sound() override { return sound_; }
  FileUpdate updateFile(const std::string& name, std::size_t limit, const FileChange& change) override;
  void warn(const std::string& text) override;
  void quit() override;

  // The screens the dispatcher tidies up after every outermost event.
  void attach(ScreenSet& screens) { dispatcher_.attach(screens); }

  // Every event into a screen comes through here. An event that arrives while another handler
  // runs (a timer inside a dialog's event loop) is dropped; false then, or after the end.
  bool dispatch(const std::function<void()>& handler) { return dispatcher_.dispatch(handler); }
  // A player's event: the same, told to the session's observer when one listens.
  bool dispatch(const record::Command& event, const std::function<void()>& handler) override;

  // From now on `observer` hears of every player event and of the end, and the timers run on
  // game time, which stands still inside a handler (a dialog holds it) and when the event loop
  // wakes late, as the scenario runner's clock does, so a record replays tick for tick. Set
  // before the first event; stopObserving() before the observer goes.
  void observe(SessionObserver& observer);
  void stopObserving();
  // From now on the timers' clock stands still but for runFor(): a check that replays a script
  // at its own pace. Not together with observe().
  void holdClock();
  // Moves the held clock on by `ms`, running each tick due on the way at its own instant; stops
  // early, returning true, when the program ends or `stop` says so after a tick.
  bool runFor(std::int64_t ms, const std::function<bool()>& stop = {});
  // The dice from `seed` on, for a repeatable session; queued values come first, in order.
  void seedRandom(std::uint64_t seed) { random_.seed(seed); }
  void queueRandom(double value) { queuedRandom_.push_back(value); }
  // Without music no screen's piece is played.
  void setMusicEnabled(bool on) { sound_.setEnabled(on); }
  // Without effects none plays; with them they are made ready at once.
  void setEffectsEnabled(bool on) { sound_.setEffectsEnabled(on); }

  // The event loop, unless the program already ended.
  int run();
  // Views and music go before the screens they draw do.
  void shutdown();

  bool ended() const override { return dispatcher_.ended(); }
  int depth() const { return dispatcher_.depth(); }
  // Milliseconds on the timers' clock: real time, or game time while a session is observed.
  std::int64_t clockMs() const { return clock_.ms(); }
  FormWindow* view(FormId id) const { return views_[formIndex(id)]; }
  PictureCache& pictures() override { return pictures_; }
  // Ticks dropped inside a handler, for the curious.
  std::uint64_t ticksDropped() const { return dispatcher_.ticksDropped(); }

  // Every shown view drawn now from its screen's state.
  void repaintAll();

 private:
  // Nobody listens.
  struct NoObserver final : SessionObserver {
    void eventStarted(std::int64_t) override {}
    void eventDone(const record::Command&) override {}
    void ended(std::int64_t) override {}
  };

  void afterEvent();
  void beforeDialog();
  void armTimer();
  void timerDue();
  FormWindow* dialogParent() const;
  void runDueOnGameTime();
  void tellEnd();
  // Game time for a player's event: before any tick already due.
  std::int64_t eventTime() const;

  std::filesystem::path dataFolder_;
  PictureCache pictures_;
  ScreenSound sound_;
  GameClock clock_;
  Dispatcher dispatcher_{[this] { return clockMs(); }};
  QTimer wake_;
  QTimer trim_;  // hands the heap's free pages back once a shown screen has settled
  Random random_;
  std::deque<double> queuedRandom_;
  std::array<FormWindow*, kFormCount> views_{};
  std::vector<FormId> shownOrder_;
  std::vector<QPointer<FormWindow>> retired_;  // closed, waiting for deletion
  bool running_ = false;                       // inside run()
  NoObserver noObserver_;
  SessionObserver* observer_ = &noObserver_;
  bool gameTime_ = false;  // the timers run on game time
  bool held_ = false;      // the timers run on a clock moved by runFor()
  HeldKeyFilter heldKeys_;
};

}  // namespace omok
